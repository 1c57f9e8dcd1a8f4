/*
 * Implements the command line's selection sets on top of the host singleton. acedSSGet builds an
 * ArxSelector on the working database and the console, gathers object ids either by prompting or
 * for the whole drawing, and passes them with the caller's name buffer to the host's selection-set
 * registry. The other calls look a set up by name in that same registry, so a set is usable only
 * between its acedSSGet and its acedSSFree.
 */
#include "AcedSelection.h"

#include <string_view>

#include "AdsNames.h"
#include "ArxHost.h"
#include "ArxSelector.h"

namespace {

const wchar_t* const kSelectPrompt = L"Select objects: ";
const wchar_t* const kRemovePrompt = L"Remove objects: ";

} // namespace

int acedSSGet(const ACHAR* mode, const void* prompts, const void*, const resbuf* filter, ads_name set)
{
    ArxHost& host = ArxHost::instance();
    ArxSelector selector(*host.workingDatabase(), host.console());
    // The name buffer and the filter are checked before any prompt, so an unsupported filter fails
    // without asking the user anything.
    if (!set || !selector.setFilter(filter))
        return RTERROR;
    // A null mode counts as the empty mode; any mode other than empty, ":$" or "A" leaves status
    // at RTERROR.
    const std::wstring_view modeText = mode ? mode : L"";
    std::vector<AcDbObjectId> ids;
    int status = RTERROR;
    if (modeText.empty()) {
        status = selector.ask(kSelectPrompt, kRemovePrompt, ids);
    } else if (modeText == L":$") {
        const auto* texts = static_cast<const ACHAR* const*>(prompts);
        // Both texts must be present; if either pointer is null, the standard prompts are used for
        // both.
        const bool given = texts && texts[0] && texts[1];
        status = selector.ask(given ? texts[0] : kSelectPrompt, given ? texts[1] : kRemovePrompt, ids);
    } else if (modeText == L"A") {
        status = selector.all(ids);
    }
    // Only a successful selection registers a set; on RTCAN or RTERROR no set is created.
    if (status == RTNORM)
        host.selectionSets().create(std::move(ids), set);
    return status;
}

int acedSSLength(const ads_name set, Adesk::Int32* length)
{
    const std::vector<AcDbObjectId>* ids = ArxHost::instance().selectionSets().find(set);
    if (!ids || !length)
        return RTERROR;
    *length = static_cast<Adesk::Int32>(ids->size());
    return RTNORM;
}

int acedSSName(const ads_name set, Adesk::Int32 index, ads_name entity)
{
    const std::vector<AcDbObjectId>* ids = ArxHost::instance().selectionSets().find(set);
    // The index is zero-based: a set of 3 ids accepts 0 to 2, while 3 or -1 give RTERROR.
    if (!ids || !entity || index < 0 || static_cast<size_t>(index) >= ids->size())
        return RTERROR;
    // Copying through a local means entity is written only on success.
    ads_name name;
    if (acdbGetAdsName(name, (*ids)[static_cast<size_t>(index)]) != Acad::eOk)
        return RTERROR;
    entity[0] = name[0];
    entity[1] = name[1];
    return RTNORM;
}

int acedSSFree(const ads_name set)
{
    return ArxHost::instance().selectionSets().free(set) ? RTNORM : RTERROR;
}
