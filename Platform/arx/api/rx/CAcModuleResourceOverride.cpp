/*
 * Each object pushes one handle when it is made and pops one when it is destroyed.
 */
#include "CAcModuleResourceOverride.h"

CAcModuleResourceOverride::CAcModuleResourceOverride(HINSTANCE instance)
{
    acDocManagerPtr()->pushResourceHandle(instance);
}

CAcModuleResourceOverride::~CAcModuleResourceOverride()
{
    acDocManagerPtr()->popResourceHandle();
}
