// 3DM files through openNURBS: one class-wide read process and one write
// process, one-call conversions between 3DM files and plain geometry, the
// export-options dialog and the model audit box.
#pragma once

#include "KorIOExport.h"
#include "KorErrorText.h"
#include "CStringArray.h"
#include "WinBaseTypes.h"
#include "opennurbs.h"

class KORIO_API Kor3DM : public KorErrorText<Kor3DM>
{
  public:
    Kor3DM();
    ~Kor3DM();
    Kor3DM& operator=(const Kor3DM&);

    static void DestroyModel(ONX_Model& model);
    // The object's run-time class name, e.g. "ON_Mesh"; empty for null.
    static CString GetObjectClassName(const ON_Object* object);

    // Read process: ReadStart reads the file into the read model, the getters
    // copy from it, ReadEnd empties it. One read process at a time.
    static int ReadStart(const CString& path, ON_3dmProperties& properties, int& objectCount);
    static int ReadStart(const CString& path, ON_3dmProperties& properties);
    static int ReadEnd();

    static void ReadGetBitmapTable(ON_SimpleArray<ON_Bitmap*>& bitmaps);
    static int ReadGetBitmapTableSize();
    // Owned by the read model, valid until ReadEnd; null for an invalid index.
    static ON_Bitmap* ReadGetBitmap(int index);
    static void ReadGetDimStyleTable(ON_ObjectArray<ON_DimStyle>& styles);
    static int ReadGetDimStyleTableSize();
    static int ReadGetDimStyle(int index, ON_DimStyle& style);
    static void ReadGetFontTable(ON_ObjectArray<ON_Font>& fonts);
    static int ReadGetFontTableSize();
    static int ReadGetFont(int index, ON_Font& font);
    static void ReadGetGroupTable(ON_ClassArray<ON_Group>& groups);
    static int ReadGetGroupTableSize();
    static int ReadGetGroup(int index, ON_Group& group);
    static void ReadGetInstanceDefinitionTable(ON_ClassArray<ON_InstanceDefinition>& definitions);
    static int ReadGetInstanceDefinitionTableSize();
    static int ReadGetInstanceDefinition(int index, ON_InstanceDefinition& definition);
    static void ReadGetLayerTable(ON_ClassArray<ON_Layer>& layers);
    static int ReadGetLayerTableSize();
    static int ReadGetLayer(int index, ON_Layer& layer);
    static void ReadGetMaterialTable(ON_ClassArray<ON_Material>& materials);
    static int ReadGetMaterialTableSize();
    static int ReadGetMaterial(int index, ON_Material& material);

    static int ReadGetInstanceDefinitionIndex(GUID id);
    static int ReadGetInstanceDefinitionIndex(const wchar_t* name);
    static int ReadGetInstanceDefinition(GUID id, ON_InstanceDefinition& definition);
    static int ReadGetInstanceDefinition(const wchar_t* name, ON_InstanceDefinition& definition);

    static int ReadGetObjectTableSize();
    static int ReadGetObjectIndex(GUID id);
    // Owned by the read model, valid until ReadEnd; null for an invalid index.
    static const ON_Object* ReadGetObject(int index);
    static int ReadGetObjectAttributes(int index, ON_3dmObjectAttributes& attributes);
    // Empty for an invalid index.
    static CString ReadGetObjectClassName(int index);

    // Typed getters. The reference form copies object and attributes (0 for an
    // invalid index or an object of another class); the value form returns a
    // copy, or a default object for an invalid index or another class.
    static int ReadGetPoint(int index, ON_Point& object, ON_3dmObjectAttributes& attributes);
    static ON_Point ReadGetPoint(int index);
    static int ReadGetPointCloud(int index, ON_PointCloud& object, ON_3dmObjectAttributes& attributes);
    static ON_PointCloud ReadGetPointCloud(int index);
    static int ReadGetLineCurve(int index, ON_LineCurve& object, ON_3dmObjectAttributes& attributes);
    static ON_LineCurve ReadGetLineCurve(int index);
    static int ReadGetPolylineCurve(int index, ON_PolylineCurve& object, ON_3dmObjectAttributes& attributes);
    static ON_PolylineCurve ReadGetPolylineCurve(int index);
    static int ReadGetArcCurve(int index, ON_ArcCurve& object, ON_3dmObjectAttributes& attributes);
    static ON_ArcCurve ReadGetArcCurve(int index);
    static int ReadGetNurbsCurve(int index, ON_NurbsCurve& object, ON_3dmObjectAttributes& attributes);
    static ON_NurbsCurve ReadGetNurbsCurve(int index);
    static int ReadGetCurveOnSurface(int index, ON_CurveOnSurface& object,
                                     ON_3dmObjectAttributes& attributes);
    static ON_CurveOnSurface ReadGetCurveOnSurface(int index);
    static int ReadGetPolyCurve(int index, ON_PolyCurve& object, ON_3dmObjectAttributes& attributes);
    static ON_PolyCurve ReadGetPolyCurve(int index);
    static int ReadGetPlaneSurface(int index, ON_PlaneSurface& object, ON_3dmObjectAttributes& attributes);
    static ON_PlaneSurface ReadGetPlaneSurface(int index);
    static int ReadGetNurbsSurface(int index, ON_NurbsSurface& object, ON_3dmObjectAttributes& attributes);
    static ON_NurbsSurface ReadGetNurbsSurface(int index);
    static int ReadGetRevSurface(int index, ON_RevSurface& object, ON_3dmObjectAttributes& attributes);
    static ON_RevSurface ReadGetRevSurface(int index);
    static int ReadGetSumSurface(int index, ON_SumSurface& object, ON_3dmObjectAttributes& attributes);
    static ON_SumSurface ReadGetSumSurface(int index);
    static int ReadGetBrep(int index, ON_Brep& object, ON_3dmObjectAttributes& attributes);
    static ON_Brep ReadGetBrep(int index);
    static int ReadGetMesh(int index, ON_Mesh& object, ON_3dmObjectAttributes& attributes);
    static ON_Mesh ReadGetMesh(int index);
    static int ReadGetTextEntity(int index, ON_TextEntity& object, ON_3dmObjectAttributes& attributes);
    static ON_TextEntity ReadGetTextEntity(int index);
    static int ReadGetLeader(int index, ON_Leader& object, ON_3dmObjectAttributes& attributes);
    static ON_Leader ReadGetLeader(int index);
    static int ReadGetRadialDimension(int index, ON_RadialDimension& object,
                                      ON_3dmObjectAttributes& attributes);
    static ON_RadialDimension ReadGetRadialDimension(int index);
    static int ReadGetLinearDimension(int index, ON_LinearDimension& object,
                                      ON_3dmObjectAttributes& attributes);
    static ON_LinearDimension ReadGetLinearDimension(int index);
    static int ReadGetAngularDimension(int index, ON_AngularDimension& object,
                                       ON_3dmObjectAttributes& attributes);
    static ON_AngularDimension ReadGetAngularDimension(int index);
    static int ReadGetTextEntity2(int index, ON_TextEntity2& object, ON_3dmObjectAttributes& attributes);
    static ON_TextEntity2 ReadGetTextEntity2(int index);
    static int ReadGetLeader2(int index, ON_Leader2& object, ON_3dmObjectAttributes& attributes);
    static ON_Leader2 ReadGetLeader2(int index);
    static int ReadGetRadialDimension2(int index, ON_RadialDimension2& object,
                                       ON_3dmObjectAttributes& attributes);
    static ON_RadialDimension2 ReadGetRadialDimension2(int index);
    static int ReadGetLinearDimension2(int index, ON_LinearDimension2& object,
                                       ON_3dmObjectAttributes& attributes);
    static ON_LinearDimension2 ReadGetLinearDimension2(int index);
    static int ReadGetAngularDimension2(int index, ON_AngularDimension2& object,
                                        ON_3dmObjectAttributes& attributes);
    static ON_AngularDimension2 ReadGetAngularDimension2(int index);
    static int ReadGetTextDot(int index, ON_TextDot& object, ON_3dmObjectAttributes& attributes);
    static ON_TextDot ReadGetTextDot(int index);
    static int ReadGetAnnotationTextDot(int index, ON_AnnotationTextDot& object,
                                        ON_3dmObjectAttributes& attributes);
    static ON_AnnotationTextDot ReadGetAnnotationTextDot(int index);
    static int ReadGetAnnotationArrow(int index, ON_AnnotationArrow& object,
                                      ON_3dmObjectAttributes& attributes);
    static ON_AnnotationArrow ReadGetAnnotationArrow(int index);
    static int ReadGetInstanceRef(int index, ON_InstanceRef& object, ON_3dmObjectAttributes& attributes);
    static ON_InstanceRef ReadGetInstanceRef(int index);
    // An instance definition taken from the object table.
    static int ReadGetInstanceDefinition(int index, ON_InstanceDefinition& object,
                                         ON_3dmObjectAttributes& attributes);

    // Write process: WriteStart opens it, the filling calls add to the write
    // model, WriteEnd writes the file and empties the model.
    static int WriteStart();
    static int WriteLayer(const CString& name, const unsigned long& color, int& position);
    static int WriteGetLayerIndex(CString name, int create, unsigned long color);
    // 0x00BBGGRR; 0 for an invalid position.
    static unsigned long WriteGetLayerColor(int position);
    static int WriteObject(const ON_Object* object, const ON_3dmObjectAttributes* attributes);
    static int WriteInstanceDefinition(const ON_InstanceDefinition& definition);
    static int WriteObjectToInstanceDefinition(int index, const ON_Object* object,
                                               const ON_3dmObjectAttributes* attributes);
    static void WriteGetInstanceDefinitionTable(ON_ClassArray<ON_InstanceDefinition>& definitions);
    static int WriteGetInstanceDefinitionIndex(CString name);
    // Points into the write model; null for an invalid index.
    static ON_InstanceDefinition* WriteGetInstanceDefinition(int index);
    static int WriteGetInstanceDefinition(CString name, ON_InstanceDefinition& definition);
    static int WriteEnd(CString path, int version, ON_3dmProperties* properties);
    // Ends the write process and empties the model without writing a file.
    static void WriteCancel();

    // One-call writers: a whole 3DM file in one call, through the write process.
    static int GeometryTo3DM(const ON_Geometry* object, CString path, int version);
    static int ObjectsTo3DM(ON_3dPointArray& points, ON_ClassArray<ON_Line>& lines,
                            ON_ClassArray<ON_Polyline>& polylines, ON_ClassArray<ON_Circle>& circles,
                            ON_ClassArray<ON_Arc>& arcs, ON_ClassArray<ON_NurbsCurve>& curves,
                            ON_ClassArray<ON_Mesh>& meshes, ON_ClassArray<ON_TextEntity2>& texts,
                            CString path, int version);
    static int MeshTo3DM(const ON_Mesh& mesh, CString path, int version);
    static int MeshTo3DM(const ON_ClassArray<ON_Mesh>& meshes, CString path, int combine, int version);
    static int PointsTo3DM(const ON_3dPointArray& points, CString path, int version, int cloud);
    static int LinesTo3DM(const ON_ClassArray<ON_Line>& lines, CString path, int version);
    static int PolylinesTo3DM(const ON_ClassArray<ON_Polyline>& polylines, CString path, int version);

    // One-call readers. _3DMToMesh reads into a model of its own; the others
    // run through the read process.
    static int _3DMToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes);
    static int _3DMToMesh(CString path, ON_Mesh& mesh);
    static int _3DMToPoints(CString path, ON_3dPointArray& points, int noClouds);
    static int _3DMToLines(CString path, ON_ClassArray<ON_Line>& lines);
    static int _3DMToPolylines(CString path, ON_ClassArray<ON_Polyline>& polylines);
    static int _3DMToCurves(CString path, ON_ClassArray<ON_NurbsCurve>& curves);
    static int _3DMToObjects(CString path, ON_3dPointArray& points, ON_ClassArray<ON_NurbsCurve>& curves,
                             ON_ClassArray<ON_Brep>& breps, ON_ClassArray<ON_Mesh>& meshes);

    static int Get3DMProperties(const CString& path, ON_3dmProperties& properties);
    // The "3DM Export Options" dialog: version 2, 3 or 4; 1 for OK, 0 otherwise.
    static int Get3DMExportOptions(int& version, HWND const* parent);
    static void ShowAuditErrors(ONX_Model& model);

  protected:
    static int m_readActive;
    static int m_writeActive;
    static ONX_Model m_readModel;
    static ONX_Model m_writeModel;

  private:
    // Opens the read process on the file; the message box and 0 when one is open.
    static int OpenRead(const CString& path);
    static void CloseRead();
    static int NewLayer(const CString& name, unsigned long color, bool newId);
    template <class T> static int ReadGetTyped(int index, T& object, ON_3dmObjectAttributes& attributes);
    template <class T> static T ReadGetTyped(int index);
};

template <> CString KorErrorText<Kor3DM>::m_error;
