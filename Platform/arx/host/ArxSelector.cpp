/*
 * Builds entity-id lists for selection. passes admits only unerased model-space entities, and only
 * of the filter's DXF type when one is set. named turns a reply of "ALL" or "#handle" into ids.
 * ask loops over console prompts, switching between adding and removing, until a blank reply ends
 * the selection.
 */
#include "ArxSelector.h"

#include <algorithm>

#include "AcDbBlockTableRecord.h"
#include "AcDbEntity.h"
#include "ArxReply.h"

bool ArxSelector::setFilter(const resbuf* filter)
{
    m_typeFilter.clear();
    if (!filter)
        return true;
    // Only one resbuf of type 0 or RTDXF0 that holds a string is accepted. Anything else fails and
    // leaves no filter.
    if (filter->rbnext || (filter->restype != 0 && filter->restype != RTDXF0) || !filter->resval.rstring)
        return false;
    m_typeFilter = ArxReply::upper(filter->resval.rstring);
    return true;
}

bool ArxSelector::passes(AcDbObjectId id) const
{
    const auto* entity = AcDbEntity::cast(m_database.objectAt(id));
    if (!entity || entity->isErased() || entity->ownerId() != m_database.modelSpaceId())
        return false;
    // The DXF name is compared upper-cased, so filter case does not matter.
    return m_typeFilter.empty() || ArxReply::upper(entity->isA()->dxfName()) == m_typeFilter;
}

int ArxSelector::all(std::vector<AcDbObjectId>& ids) const
{
    const auto* modelSpace = AcDbBlockTableRecord::cast(m_database.objectAt(m_database.modelSpaceId()));
    ids.clear();
    ids.reserve(modelSpace->entityIds().size());
    for (const AcDbObjectId& id : modelSpace->entityIds())
        if (passes(id))
            ids.push_back(id);
    return ids.empty() ? RTERROR : RTNORM;
}

bool ArxSelector::named(const std::wstring& reply, std::vector<AcDbObjectId>& ids) const
{
    ids.clear();
    if (ArxReply::upper(reply) == L"ALL") {
        // The result of all is ignored: "ALL" that finds nothing is still a valid reply, with none
        // found.
        all(ids);
        return true;
    }
    if (reply.size() < 2 || reply[0] != L'#')
        return false;
    const Adesk::UInt64 handle = ArxReply::handle(std::wstring_view(reply).substr(1));
    if (handle == 0)
        return false;
    const AcDbObjectId id = m_database.idFromHandle(handle);
    // A handle of a missing or filtered-out entity still counts as a valid reply that finds
    // nothing.
    if (passes(id))
        ids.push_back(id);
    return true;
}

int ArxSelector::ask(std::wstring_view addPrompt, std::wstring_view removePrompt,
                     std::vector<AcDbObjectId>& ids)
{
    std::vector<AcDbObjectId> chosen;
    // Membership by record index: every id selected is of this one database.
    std::vector<bool> members;
    bool removing = false;
    for (;;) {
        std::wstring line;
        // Both cancel and end of input drop the whole selection.
        switch (m_console.ask(removing ? removePrompt : addPrompt, line)) {
        case ArxConsole::Reply::Line:
            break;
        case ArxConsole::Reply::Cancel:
        case ArxConsole::Reply::End:
            return RTCAN;
        }
        const std::wstring reply = ArxReply::trimmed(line);
        if (reply.empty())
            break;
        const std::wstring keyword = ArxReply::upper(reply);
        if (keyword == L"R" || keyword == L"REMOVE" || keyword == L"A" || keyword == L"ADD") {
            // "R" or "REMOVE" switches to removing, and "A" or "ADD" switches back.
            removing = keyword[0] == L'R';
            continue;
        }
        std::vector<AcDbObjectId> found;
        if (!named(reply, found)) {
            m_console.print(L"*Invalid selection*\n");
            continue;
        }
        // members grows to the highest record index seen, so indexing below stays in range.
        size_t needed = members.size();
        for (const AcDbObjectId& id : found)
            needed = std::max(needed, size_t(id.index()) + 1);
        members.resize(needed);
        if (chosen.empty() && !removing)
            chosen.reserve(found.size());
        size_t changed = 0;
        for (const AcDbObjectId& id : found) {
            // Only ids whose membership differs from the target change, so re-adding or
            // re-removing one is not counted and chosen gets no duplicates.
            if (members[id.index()] == removing) {
                members[id.index()] = !removing;
                ++changed;
                if (!removing)
                    chosen.push_back(id);
            }
        }
        std::wstring report = std::to_wstring(found.size()) + L" found";
        if (removing) {
            // Removed ids leave chosen, and the rest keep their selection order.
            std::erase_if(chosen, [&](const AcDbObjectId& id) { return !members[id.index()]; });
            report += L", " + std::to_wstring(changed) + L" removed";
        }
        m_console.print(report + L"\n");
    }
    // Ending with nothing selected is an error, not an empty set.
    if (chosen.empty())
        return RTERROR;
    ids = std::move(chosen);
    return RTNORM;
}
