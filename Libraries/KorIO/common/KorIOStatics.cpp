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
CString Kor3DM::m_error;
CString KorDEM::m_error;
CString KorDXF::m_error;
CString KorHPGL::m_error;
CString KorIGES::m_error;
CKorIO90App theApp;
CString KorNC::m_error;
CString KorOBJ::m_error;
CString KorRP::m_error;
CString KorSAT::m_error;
CString KorSTL::m_error;
CString KorTXT::m_error;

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
