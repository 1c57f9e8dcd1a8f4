// The library's class-wide objects. They are defined in this one
// translation unit so that they are built at load in this order and
// destroyed at unload in the reverse order (the KorTXT error text first, the
// 3DM read model last).
#include "CKorIO90App.h"
#include "Kor3DM.h"
#include "KorDEM.h"
#include "KorDXF.h"
#include "KorHPGL.h"
#include "KorIGES.h"
#include "KorNC.h"
#include "KorOBJ.h"
#include "KorRP.h"
#include "KorSAT.h"
#include "OutputFile.h"
#include "KorSTL.h"
#include "KorTXT.h"

ONX_Model Kor3DM::m_readModel;
ONX_Model Kor3DM::m_writeModel;
template <> CString KorErrorText<Kor3DM>::m_error{};
template <> CString KorErrorText<KorDEM>::m_error{};
template <> CString KorErrorText<KorDXF>::m_error{};
template <> CString KorErrorText<KorHPGL>::m_error{};
template <> CString KorErrorText<KorIGES>::m_error{};
CKorIO90App theApp;
template <> CString KorErrorText<KorNC>::m_error{};
template <> CString KorErrorText<KorOBJ>::m_error{};
template <> CString KorErrorText<KorRP>::m_error{};
template <> CString KorErrorText<KorSAT>::m_error{};
template <> CString KorErrorText<KorSTL>::m_error{};
template <> CString KorErrorText<KorTXT>::m_error{};

// Plain values, set before any of the above is built.
int Kor3DM::m_readActive = 0;
int Kor3DM::m_writeActive = 0;
std::unique_ptr<OutputFile> KorHPGL::m_file;
int KorHPGL::m_plotter = 0;
// The scale a KorHPGL object sets, so that the static writer never draws
// every coordinate at 0 before one is made.
double KorHPGL::m_scale = 40.0;
int KorHPGL::m_penDown = 0;
double KorHPGL::m_lastX = 0.0;
double KorHPGL::m_lastY = 0.0;
