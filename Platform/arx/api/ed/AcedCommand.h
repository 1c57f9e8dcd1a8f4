// Sending commands to the host from a plug-in.
#pragma once

#include "AdeskTypes.h"

// Runs a host command with its replies: pairs of a result type and a value,
// ended by RTNONE. The host command here is "MENULOAD" (also "_menuload"),
// with the menu file's path as an RTSTR: it loads the menu group, or prints
// the host's one-line error and returns RTERROR. Any other command, or a
// value type other than RTSTR, gives RTERROR.
int acedCommand(int rtype, ...);

// A menu command such as "P10=+Group.pop1" (see ArxMenus::menuCommand):
// RTNORM when done, RTERROR otherwise.
int acedMenuCmd(const ACHAR* command);
