// A command for tests of transparent commands: it waits at the selection
// prompt and keeps what the prompt returned.
#pragma once

#include "AcedSelection.h"
#include "AdsTypes.h"

inline int waitingSelection = 0;

inline void WaitAtSelection()
{
    ads_name set;
    waitingSelection = acedSSGet(nullptr, nullptr, nullptr, nullptr, set);
    if (waitingSelection == RTNORM)
        acedSSFree(set);
}
