/*
 * The message box formats its typed arguments into a CString first; the lookup scans the list in
 * order; new ids come from openNURBS.
 */
#include "KorIOUtils.h"

#include "mfc.h"
#include "opennurbs.h"

KorIOUtils::KorIOUtils() = default;
KorIOUtils::~KorIOUtils() = default;
// The class holds no data, so assignment has nothing to copy.
KorIOUtils& KorIOUtils::operator=(const KorIOUtils&)
{
    return *this;
}

void KorIOUtils::MessageV(const wchar_t* format, FormatArgList args)
{
    CString text;
    text.FormatV(format, args);
    AfxMessageBox(text, MB_OK);
}

int KorIOUtils::Contains(const CStringArray& list, CString text)
{
    for (int i = 0; i < list.GetSize(); ++i) {
        // Compare is case-sensitive, and the first equal element wins when the list holds
        // duplicates.
        if (list[i].Compare(text) == 0)
            return i;
    }
    return -1;
}

void KorIOUtils::CreateUUID(GUID& id)
{
    ON_CreateUuid(id);
}
