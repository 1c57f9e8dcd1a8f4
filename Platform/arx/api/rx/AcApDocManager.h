// The document manager: the stack of resource modules that dialogs are
// taken from. A plug-in pushes its own module before it shows one of its
// dialogs and pops it on every way out.
#pragma once

#include <memory>
#include <vector>

#include "mfc.h"

class AcApDocManager
{
  public:
    AcApDocManager();
    ~AcApDocManager();
    AcApDocManager(const AcApDocManager&) = delete;
    AcApDocManager& operator=(const AcApDocManager&) = delete;

    // Makes the module of the instance (a module handle; null: the program)
    // the one whose resources dialogs use, until the matching pop.
    void pushResourceHandle(HINSTANCE instance);
    // Goes back to the module in force before the last push; nothing when
    // the stack is empty.
    void popResourceHandle();

    // Pushes not yet popped.
    int resourceStackDepth() const { return static_cast<int>(m_stack.size()); }
    // Pops everything, newest first.
    void clear();

  private:
    std::vector<std::unique_ptr<AFX_MAINTAIN_STATE2>> m_stack;
};

AcApDocManager* acDocManagerPtr();
#define acDocManager acDocManagerPtr()
