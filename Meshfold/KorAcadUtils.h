// The plug-in's helpers for the host: system variables, the release check,
// selecting, appending and erasing entities, layer names, colours and message
// boxes. Failures leave their reason in the class's error text.
#pragma once

#include "arx.h"
#include "mfc.h"

class KorAcadUtils
{
  public:
    static CString GetError();
    static void SetError(const CString& error);

    // Shows a message box over the host's main window; the text is formatted
    // from the format and its arguments as CString::Format does.
    template <class... Args>
    static void Message(const CString& caption, UINT type, const wchar_t* format, const Args&... args)
    {
        CString text;
        text.Format(format, args...);
        ShowMessage(caption, type, text);
    }

    // 1 with the value read; 0 when the variable cannot be read or is not of
    // the form's type (the value is then untouched).
    static int GetVar(const CString& name, double& value);
    static int GetVar(const CString& name, int& value);
    static int GetVar(const CString& name, CString& value);
    // 1 when set; an integer keeps its low 16 bits.
    static int SetVar(const CString& name, double value);
    static int SetVar(const CString& name, int value);
    static int SetVar(const CString& name, const CString& value);

    // The host release index 0..10 from the first letter of "_VERNUM" (0: unknown).
    static int GetAcadVersion();
    // 1 when the host is that release; otherwise 0 after a warning box.
    static int CheckAcadVersion(int version);

    // A true colour from 0x00BBGGRR.
    static AcCmColor RGBToColor(unsigned long color);

    // The entity's colour as 0x00BBGGRR: a true colour as it is, an ACI
    // colour from the colour table, by layer the layer's colour, by block the
    // owner's colour (white for an entity owned by a block record). Starts
    // from white; returns the status of a failed open or close of the entity.
    static Acad::ErrorStatus GetEntityColor(const AcDbObjectId& id, unsigned long& color);
    // The colour (0x00BBGGRR) of the named layer's colour index; white when
    // the layer cannot be looked up.
    static unsigned long GetLayerColor(const CString& layer);
    // The colour table entry (0x00BBGGRR) of ACI 1..255; white for any other index.
    static unsigned long ColorIndexToRGB(int index);

    // The entity's layer name; untouched (or empty) when the entity cannot be opened.
    static void GetLayer(const AcDbObjectId& id, CString& name);
    static CString GetLayer(const AcDbObjectId& id);

    // 1 when the entity was erased; 0 when it cannot be (already erased included).
    static int EraseEntity(const AcDbObjectId& id);
    // Appends a new entity to the record given, or to model space of the
    // working drawing; the entity stays open for the caller.
    static Acad::ErrorStatus AppendEntity(AcDbEntity* entity, AcDbObjectId& id, AcDbBlockTableRecord* record);

    // Asks the user to select objects (the host's standard prompt when the
    // prompt is empty) and appends their ids in selection order, highlighting
    // each when asked. 1 when the array then holds at least one id.
    static int SelectObjects(const CString& prompt, int highlight, AcDbObjectIdArray& ids);

  private:
    static void ShowMessage(const CString& caption, UINT type, const CString& text);

    static CString m_error;
};
