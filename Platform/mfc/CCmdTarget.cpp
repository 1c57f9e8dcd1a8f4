/*
 * Gives CCmdTarget an empty root message map. OnCmdMsg dispatches a command by walking the class's
 * map, then each base map, until an entry matches.
 */
#include "CCmdTarget.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode)
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        // Each table ends with an entry whose pfn is null, supplied by END_MESSAGE_MAP or by the
        // root table.
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry) {
            if (entry->nID == nID && entry->nCode == static_cast<UINT>(nCode)) {
                (this->*entry->pfn)();
                return TRUE;
            }
        }
    }
    return FALSE;
}
