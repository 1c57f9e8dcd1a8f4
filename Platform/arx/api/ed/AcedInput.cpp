/*
 * Implements the prompting input calls on the host console. acedInitGet stores keywords on the
 * host, and the next input call takes and clears them, so each set serves exactly one call. Entity
 * picking loops until a pick succeeds, misses, is cancelled or gets an empty reply. Keyword input
 * loops until it gets a matching keyword, an empty reply or a cancel.
 */
#include "AcedInput.h"

#include <cwchar>
#include <string>

#include "AdsNames.h"
#include "ArxHost.h"
#include "ArxPicker.h"
#include "ArxReply.h"

namespace {

const wchar_t* const kSelectObjectPrompt = L"Select object: ";
constexpr Adesk::Int16 kErrnoMissedPick = 7;
constexpr Adesk::Int16 kErrnoEmptyReply = 52;

// Takes the keywords that acedInitGet set up: they serve one input call.
ArxKeywords TakeKeywords(ArxHost& host)
{
    ArxKeywords keywords = host.keywords();
    host.keywords().clear();
    return keywords;
}

} // namespace

int acedEntSel(const ACHAR* prompt, ads_name entity, ads_point point)
{
    ArxHost& host = ArxHost::instance();
    // The keywords are discarded, but taking them still clears them so they cannot carry over to a
    // later input call.
    TakeKeywords(host);
    if (!entity || !point)
        return RTERROR;
    const ArxPicker picker(*host.workingDatabase());
    for (;;) {
        std::wstring line;
        // Any console reply other than a line, such as a cancel, ends the call with RTCAN.
        if (host.console().ask(prompt ? prompt : kSelectObjectPrompt, line) != ArxConsole::Reply::Line)
            return RTCAN;
        if (ArxReply::trimmed(line).empty()) {
            host.sysVars().setErrno(kErrnoEmptyReply);
            return RTERROR;
        }
        AcDbObjectId id;
        AcGePoint3d at;
        // Only a reply the picker cannot read prompts again. A miss ends the call, with errno set.
        switch (picker.pick(line, id, at)) {
        case ArxPicker::Result::Picked: {
            ads_name name;
            if (acdbGetAdsName(name, id) != Acad::eOk)
                return RTERROR;
            // The name is copied in two parts and the point in three coordinates, because both
            // outputs are caller arrays.
            entity[0] = name[0];
            entity[1] = name[1];
            point[0] = at.x;
            point[1] = at.y;
            point[2] = at.z;
            return RTNORM;
        }
        case ArxPicker::Result::Missed:
            host.sysVars().setErrno(kErrnoMissedPick);
            return RTERROR;
        case ArxPicker::Result::NotUnderstood:
            host.console().print(L"*Invalid selection*\n");
            break;
        }
    }
}

int acedInitGet(int, const ACHAR* keywords)
{
    return ArxHost::instance().keywords().set(keywords) ? RTNORM : RTERROR;
}

int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t size)
{
    ArxHost& host = ArxHost::instance();
    // Kept as a local copy because the host's set is cleared in the same step.
    const ArxKeywords keywords = TakeKeywords(host);
    if (!result || keywords.empty())
        return RTERROR;
    for (;;) {
        std::wstring line;
        if (host.console().ask(prompt ? prompt : L"", line) != ArxConsole::Reply::Line)
            return RTCAN;
        // An empty reply ends the call with RTNONE instead of prompting again.
        if (ArxReply::trimmed(line).empty())
            return RTNONE;
        const std::wstring keyword = keywords.match(line);
        if (keyword.empty()) {
            host.console().print(L"Invalid option keyword.\n");
            continue;
        }
        // The keyword and its terminator must fit. With size 5, "Exit" fits, and "Close" gives
        // RTERROR.
        if (keyword.size() >= size)
            return RTERROR;
        std::wmemcpy(result, keyword.c_str(), keyword.size() + 1);
        return RTNORM;
    }
}
