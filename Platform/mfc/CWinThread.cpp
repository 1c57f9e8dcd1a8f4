/*
 * Gives the thread's main window, falling back to the active top-level window when none is set.
 */
#include "CWinThread.h"

#include "CWnd.h"

CWnd* CWinThread::GetMainWnd()
{
    return m_pMainWnd ? m_pMainWnd : CWnd::GetActiveWindow();
}
