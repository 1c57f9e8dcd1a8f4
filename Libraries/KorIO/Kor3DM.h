// 3DM files through openNURBS: one class-wide read process and one write process.
#pragma once

#include "KorIOExport.h"
#include "mfc.h"
#include "opennurbs.h"

class KORIO_API Kor3DM
{
public:
    Kor3DM();
    ~Kor3DM();
    Kor3DM& operator=(const Kor3DM&);

    static CString GetError();
    static void SetError(const CString& text);

protected:
    static int m_readActive;
    static ONX_Model m_readModel;
    static int m_writeActive;
    static ONX_Model m_writeModel;
    static CString m_error;
};
