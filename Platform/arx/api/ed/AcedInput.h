// Input calls of the command line: picking one entity and answering with a
// keyword. A script answers a pick as ArxPicker describes.
#pragma once

#include <cstddef>

#include "AdsTypes.h"

// Pauses for the pick of one entity, showing the prompt ("Select object: "
// when null). RTNORM with the entity's name and the pick point; RTERROR when
// the reply is empty (ERRNO 52) or reaches no entity (ERRNO 7); RTCAN when
// the user cancels or the input runs out. A reply that is neither a handle
// nor a point is refused and the prompt shown again.
int acedEntSel(const ACHAR* prompt, ads_name entity, ads_point point);

// Sets up the keywords (separated by blanks) that the next input call
// accepts; control bits are taken and have no effect here. RTERROR, with no
// keywords set, when the list holds a control character.
int acedInitGet(int flags, const ACHAR* keywords);

// Pauses for a keyword of those set up by acedInitGet (see ArxKeywords for
// how a reply names one). RTNORM with the keyword as the list spells it;
// RTNONE for an empty reply; RTCAN when the user cancels or the input runs
// out; RTERROR when no keywords were set up, or the keyword and its end
// mark do not fit in size characters. Any other reply prints "Invalid option
// keyword." and the prompt is shown again.
int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t size);
