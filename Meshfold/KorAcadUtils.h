// The plug-in's helpers for the host: system variables, the release check,
// selecting, appending and erasing entities, layer names, colours and message
// boxes. Failures leave their reason in the class's error text.
#pragma once

#include "arx.h"
#include "mfc.h"
#include "opennurbs.h"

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
    // The same colour of an entity that is open for read.
    static unsigned long GetEntityColor(const AcDbEntity& entity);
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

    // Asks the user to pick one entity ("Select an object:" when the prompt
    // is empty) until a pick names an entity (1, with its id and the pick
    // point) or the user cancels (0). A missed pick prints "Object not
    // selected" and asks again; the entity is highlighted when highlight is 1.
    static int SelectObject(const CString& prompt, int highlight, AcDbObjectId& id, AcGePoint3d& point);
    static int SelectObject(const CString& prompt, int highlight, AcDbObjectId& id);
    // As SelectObject, accepting only an entity whose run-time class name is
    // in the list (exact names); another pick prints "Object was filtered
    // out" and asks again, the outputs holding the refused pick meanwhile.
    static int SelectFilteredObject(const CString& prompt, int highlight, const CStringArray& classNames,
                                    AcDbObjectId& id, AcGePoint3d& point);
    static int SelectFilteredObject(const CString& prompt, int highlight, const CStringArray& classNames,
                                    AcDbObjectId& id);
    static int SelectFilteredObject(const CString& prompt, int highlight, const CString& className,
                                    AcDbObjectId& id, AcGePoint3d& point);
    static int SelectFilteredObject(const CString& prompt, int highlight, const CString& className,
                                    AcDbObjectId& id);
    // Asks the user to select objects and appends the ids of those whose
    // class is in the list, highlighting them when highlight is nonzero; the
    // others are counted on the command line. 1 when the array then holds
    // at least one id (ids held before the call count).
    static int SelectFilteredObjects(const CString& prompt, int highlight, const CStringArray& classNames,
                                     AcDbObjectIdArray& ids);
    // Replaces the ids with those of every entity of the drawing; 0 with the
    // array untouched when the drawing has none.
    static int SelectAll(AcDbObjectIdArray& ids);
    // Asks the user to select points and appends their positions; 1 whenever
    // a selection was made.
    static int SelectPoints(AcGePoint3dArray& points);
    // Asks a Yes/No question offering the value (nonzero: Yes) as the
    // default; 1 with the answer (1 Yes, 0 No) in the value, or the default
    // kept by an empty reply; 0 with the value untouched otherwise.
    static int GetYesNo(const CString& prompt, int& value);
    // Asks for one of the keywords (separated by single blanks), offering
    // the default when it is not empty; 1 with the keyword (or the default
    // for an empty reply) in the result; 0 with the result untouched.
    static int GetKeyword(const CString& prompt, const CString& keywords, CString& result,
                          const CString& defaultKeyword);
    // The index of the first string equal to the text (case matters); -1 for none.
    static int FindString(const CStringArray& strings, const CString& text);

    // Entity property getters. The fill forms leave the output untouched
    // when the entity cannot be opened; the return forms then give an empty
    // or default value.
    static void GetLinetype(const AcDbObjectId& id, CString& linetype);
    static CString GetLinetype(const AcDbObjectId& id);
    static void GetLinetypeId(const AcDbObjectId& id, AcDbObjectId& linetypeId);
    static AcDbObjectId GetLinetypeId(const AcDbObjectId& id);
    static void GetColor(const AcDbObjectId& id, AcCmColor& color);
    static AcCmColor GetColor(const AcDbObjectId& id);
    static void GetLayerAndColor(const AcDbObjectId& id, CString& layer, AcCmColor& color);
    static void GetLayerId(const AcDbObjectId& id, AcDbObjectId& layerId);
    static AcDbObjectId GetLayerId(const AcDbObjectId& id);
    static void GetBlockId(const AcDbObjectId& id, AcDbObjectId& blockId);
    static AcDbObjectId GetBlockId(const AcDbObjectId& id);
    // The run-time class name, e.g. "AcDbLine"; empty when it cannot be opened.
    static CString GetClassName(const AcDbObjectId& id);
    // The entity's colour as 0x00BBGGRR; white when it cannot be opened.
    static unsigned long GetEntityColor(const AcDbObjectId& id);

    // The name of a block table record; the status of the first failing
    // step (the name is then untouched), or the empty name.
    static Acad::ErrorStatus GetBlockName(const AcDbObjectId& id, CString& name);
    static CString GetBlockName(const AcDbObjectId& id);
    // The name of the block record that owns the entity.
    static Acad::ErrorStatus GetOwnerBlockName(const AcDbObjectId& id, CString& name);
    static CString GetOwnerBlockName(const AcDbObjectId& id);

    // The id of the named layer of the working drawing. A missing layer is
    // added with default properties when create is nonzero; otherwise the
    // result is eNullObjectId.
    static Acad::ErrorStatus FindLayer(const CString& name, int create, AcDbObjectId& id);
    static AcDbObjectId FindLayer(const CString& name, int create);
    // Adds a layer of true colour 0x00BBGGRR with the flags given; an
    // existing layer of that name is left as it is and its id given out.
    static Acad::ErrorStatus CreateLayer(const CString& name, AcDbObjectId& id, unsigned long color,
                                         int frozen, int locked, int off);
    static Acad::ErrorStatus CreateLayer(const CString& name, unsigned long color, int frozen, int locked,
                                         int off);
    // The colour index of the named layer; the status of the lookup (the
    // index is untouched on failure). The return form gives -1 then.
    static Acad::ErrorStatus GetLayerColorIndex(const CString& layer, int& index);
    static int GetLayerColorIndex(const CString& layer);
    // The layer's colour (0x00BBGGRR) through its colour index; white with
    // the lookup's status when there is no such layer.
    static Acad::ErrorStatus GetLayerColor(const CString& layer, unsigned long& color);

    // Setters on an entity that is new or open for write; subentities
    // follow. Colour value 0 means none given and yields ACI 7.
    static Acad::ErrorStatus SetColor(AcDbEntity* entity, const ON_Color& color);
    // An empty name leaves the layer alone; a missing layer is added first.
    static Acad::ErrorStatus SetLayer(AcDbEntity* entity, const CString& layer);
    static Acad::ErrorStatus SetLayerAndColor(AcDbEntity* entity, const CString& layer,
                                              const ON_Color& color);
    static Acad::ErrorStatus SetLayerAndColor(AcDbEntity* entity, const CString& layer,
                                              const AcCmColor& color);

    // Appends a new entity to the owner, or to model space of the working
    // drawing when the owner is null, without handing out its id.
    static Acad::ErrorStatus AppendEntity(AcDbEntity* entity, AcDbBlockTableRecord* owner);
    // Sets the layer and the colour, then appends; the first failing status.
    static Acad::ErrorStatus AppendEntityOnLayer(AcDbEntity* entity, const CString& layer,
                                                 const ON_Color& color, AcDbObjectId& id,
                                                 AcDbBlockTableRecord* owner);
    static Acad::ErrorStatus AppendEntityOnLayer(AcDbEntity* entity, const CString& layer,
                                                 const ON_Color& color, AcDbBlockTableRecord* owner);
    static Acad::ErrorStatus AppendEntityOnLayer(AcDbEntity* entity, const CString& layer,
                                                 const AcCmColor& color, AcDbBlockTableRecord* owner);
    static Acad::ErrorStatus AppendEntityOnLayer(AcDbEntity* entity, const CString& layer,
                                                 const AcCmColor& color, AcDbObjectId& id,
                                                 AcDbBlockTableRecord* owner);

    // Appends a vertex at the point, or a face record of four 1-based vertex
    // numbers, to a polyface mesh open for write (or in no database).
    static Acad::ErrorStatus AppendVertex(AcDbPolyFaceMesh* mesh, const AcGePoint3d& point);
    // Appends a vertex at the point to a 3D polyline open for write (or in
    // no database).
    static Acad::ErrorStatus AppendVertex(AcDb3dPolyline* polyline, const AcGePoint3d& point);
    static Acad::ErrorStatus AppendFaceRecord(AcDbPolyFaceMesh* mesh, Adesk::Int16 vtx0, Adesk::Int16 vtx1,
                                              Adesk::Int16 vtx2, Adesk::Int16 vtx3);

    // Erases every id that is not yet erased; always 1.
    static int EraseEntities(const AcDbObjectIdArray& ids);
    static void HighlightEntity(const AcDbObjectId& id);
    // Fills the polyface with the polygon mesh's vertices and one face per
    // grid cell, closing cells included. 0 when the mesh is no full grid of
    // at least 2 x 2, has more vertices than a polyface holds, or an append
    // fails.
    static int PolygonMeshToPolyFaceMesh(AcDbPolygonMesh* polygon, AcDbPolyFaceMesh* polyface);
    // Appends to the points the curve's points at evenly spaced parameters,
    // about step apart along it, and then its end point; 1 when sampled. A
    // step or length that is not positive, a step that would give more than
    // ten million samples, or a point the curve cannot give: 0 with the
    // reason in the error text, and the points as they were.
    static int SampleCurve(AcDbCurve* curve, double step, AcGePoint3dArray& points);
    // Writes the solids and bodies among the entities to a SAT file through
    // the host's ACIS output: 1 when written; 0 with the status text in the
    // error text otherwise, also when an id cannot be opened (nothing is
    // then written). Every entity opened here is closed again.
    static int EntitiesToSAT(const AcDbObjectIdArray& ids, const CString& path);

  private:
    static void ShowMessage(const CString& caption, UINT type, const CString& text);
    // The single pick behind SelectObject and SelectFilteredObject; a null
    // list accepts every class.
    static int PickObject(const CString& prompt, int highlight, const CStringArray* classNames,
                          AcDbObjectId& id, AcGePoint3d& point);

    static CString m_error;
};
