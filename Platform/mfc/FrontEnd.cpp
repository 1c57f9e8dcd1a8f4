/*
 * Current returns the installed front end when one is set, otherwise a default built once. The
 * default is the text front end when standard input is a terminal, else the headless one. Install
 * swaps the pointer atomically and returns the previous one.
 */
#include "FrontEnd.h"

#include "HeadlessFrontEnd.h"
#include "TextFrontEnd.h"

#include <atomic>
#include <iostream>
#include <unistd.h>

namespace {

std::atomic<FrontEnd*> installed{nullptr};

FrontEnd& Default()
{
    // Never destroyed: library code may still report during exit.
    static FrontEnd* frontEnd = isatty(STDIN_FILENO)
                                    ? static_cast<FrontEnd*>(new TextFrontEnd(std::cin, std::cout, true))
                                    : static_cast<FrontEnd*>(new HeadlessFrontEnd);
    return *frontEnd;
}

} // namespace

FrontEnd& FrontEnd::Current()
{
    FrontEnd* frontEnd = installed.load();
    return frontEnd ? *frontEnd : Default();
}

FrontEnd* FrontEnd::Install(FrontEnd* frontEnd)
{
    return installed.exchange(frontEnd);
}
