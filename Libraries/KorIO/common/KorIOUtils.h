// Small utilities of the library: a message box, a lookup in a list of
// texts and new unique ids.
#pragma once

#include "KorIOExport.h"
#include "CStringArray.h"
#include "Guid.h"

class KORIO_API KorIOUtils
{
  public:
    KorIOUtils();
    ~KorIOUtils();
    KorIOUtils& operator=(const KorIOUtils&);

    // Shows the text formatted in the manner of printf in a message box
    // (OK only). The arguments keep their types, so a '%' in a format that
    // came from user text never reads a value that was not passed.
    template <class... Args> static void Message(const wchar_t* format, const Args&... args)
    {
        MessageV(format, {FormatArg(args)...});
    }
    static void MessageV(const wchar_t* format, FormatArgList args);

    // Position of the first element equal to text (case counts), or -1.
    static int Contains(const CStringArray& list, CString text);

    static void CreateUUID(GUID& id);
};
