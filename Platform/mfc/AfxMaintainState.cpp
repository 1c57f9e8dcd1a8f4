/*
 * Keeps a thread-local current module state. AFX_MAINTAIN_STATE2 swaps it in for the object's
 * lifetime and restores the previous one afterwards, so nested scopes unwind in order.
 */
#include "AfxMaintainState.h"

#include "CWinApp.h"

namespace {

thread_local AFX_MODULE_STATE* currentState = nullptr;

} // namespace

AFX_MODULE_STATE* AfxGetModuleState()
{
    return currentState ? currentState : AfxGetAppModuleState();
}

AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state) : m_previous(currentState)
{
    CWinApp::InitializeApplications();
    currentState = state;
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2()
{
    currentState = m_previous;
}
