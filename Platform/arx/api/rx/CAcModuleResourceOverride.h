// Dialog resources taken from one module for the life of the object: pushes
// the module on the document manager's resource stack and pops it when the
// object goes, on every way out of the scope.
#pragma once

#include "AcApDocManager.h"

class CAcModuleResourceOverride
{
  public:
    explicit CAcModuleResourceOverride(HINSTANCE instance);
    ~CAcModuleResourceOverride();
    CAcModuleResourceOverride(const CAcModuleResourceOverride&) = delete;
    CAcModuleResourceOverride& operator=(const CAcModuleResourceOverride&) = delete;
};
