// A thread of the user interface, with its main window.
#pragma once

#include "CCmdTarget.h"

class CWnd;

class CWinThread : public CCmdTarget
{
  public:
    // The main window, else the window the user works in.
    virtual CWnd* GetMainWnd();
    virtual BOOL InitInstance() { return TRUE; }

    CWnd* m_pMainWnd = nullptr;
};
