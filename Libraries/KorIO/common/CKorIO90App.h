// The library's application object.
#pragma once

#include "KorIOExport.h"
#include "mfc.h"

class KORIO_API CKorIO90App : public CWinApp
{
  public:
    CKorIO90App();
    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

// The one instance is defined in KorIOStatics.cpp, in the build order of the class-wide objects.
extern KORIO_API CKorIO90App theApp;
