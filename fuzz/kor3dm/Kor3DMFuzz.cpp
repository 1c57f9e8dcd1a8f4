// Reads arbitrary bytes as a 3DM file through the read process, every getter
// on every object and table entry, and the one-call readers.
#include <cstdint>

#include "../common/MemoryFile.h"

#include "Kor3DM.h"

namespace {

// Every typed getter on one object: at most those of its classes copy it.
void GetTyped(int i)
{
    // A single attributes object is shared by every getter call below.
    ON_3dmObjectAttributes a;
    ON_Point point;
    ON_PointCloud cloud;
    ON_LineCurve line;
    ON_PolylineCurve polyline;
    ON_ArcCurve arc;
    ON_NurbsCurve nurbs;
    ON_CurveOnSurface curveOnSurface;
    ON_PolyCurve polyCurve;
    ON_PlaneSurface plane;
    ON_NurbsSurface surface;
    ON_RevSurface rev;
    ON_SumSurface sum;
    ON_Brep brep;
    ON_Mesh mesh;
    ON_TextEntity text;
    ON_Leader leader;
    ON_RadialDimension radial;
    ON_LinearDimension linear;
    ON_AngularDimension angular;
    ON_TextEntity2 text2;
    ON_Leader2 leader2;
    ON_RadialDimension2 radial2;
    ON_LinearDimension2 linear2;
    ON_AngularDimension2 angular2;
    ON_TextDot dot;
    ON_AnnotationTextDot annotationDot;
    ON_AnnotationArrow arrow;
    ON_InstanceRef ref;
    ON_InstanceDefinition definition;
    // Each getter is called with index i whatever class the object has, and no return value is
    // looked at, so only crashes and hangs count.
    Kor3DM::ReadGetPoint(i, point, a);
    Kor3DM::ReadGetPointCloud(i, cloud, a);
    Kor3DM::ReadGetLineCurve(i, line, a);
    Kor3DM::ReadGetPolylineCurve(i, polyline, a);
    Kor3DM::ReadGetArcCurve(i, arc, a);
    Kor3DM::ReadGetNurbsCurve(i, nurbs, a);
    Kor3DM::ReadGetCurveOnSurface(i, curveOnSurface, a);
    Kor3DM::ReadGetPolyCurve(i, polyCurve, a);
    Kor3DM::ReadGetPlaneSurface(i, plane, a);
    Kor3DM::ReadGetNurbsSurface(i, surface, a);
    Kor3DM::ReadGetRevSurface(i, rev, a);
    Kor3DM::ReadGetSumSurface(i, sum, a);
    Kor3DM::ReadGetBrep(i, brep, a);
    Kor3DM::ReadGetMesh(i, mesh, a);
    Kor3DM::ReadGetTextEntity(i, text, a);
    Kor3DM::ReadGetLeader(i, leader, a);
    Kor3DM::ReadGetRadialDimension(i, radial, a);
    Kor3DM::ReadGetLinearDimension(i, linear, a);
    Kor3DM::ReadGetAngularDimension(i, angular, a);
    Kor3DM::ReadGetTextEntity2(i, text2, a);
    Kor3DM::ReadGetLeader2(i, leader2, a);
    Kor3DM::ReadGetRadialDimension2(i, radial2, a);
    Kor3DM::ReadGetLinearDimension2(i, linear2, a);
    Kor3DM::ReadGetAngularDimension2(i, angular2, a);
    Kor3DM::ReadGetTextDot(i, dot, a);
    Kor3DM::ReadGetAnnotationTextDot(i, annotationDot, a);
    Kor3DM::ReadGetAnnotationArrow(i, arrow, a);
    Kor3DM::ReadGetInstanceRef(i, ref, a);
    Kor3DM::ReadGetInstanceDefinition(i, definition, a);
}

// Runs one read session: ReadStart gives the object count that bounds the index loop, then each
// table is fetched, and ReadEnd closes the session.
void ReadProcess(const CString& path)
{
    ON_3dmProperties properties;
    int count = 0;
    // When ReadStart fails, the function returns without calling ReadEnd.
    if (!Kor3DM::ReadStart(path, properties, count))
        return;
    for (int i = 0; i < count; ++i) {
        Kor3DM::ReadGetObjectClassName(i);
        ON_3dmObjectAttributes attributes;
        // The index is looked up by uuid only when the attributes were read, so that uuid is the
        // file's own.
        if (Kor3DM::ReadGetObjectAttributes(i, attributes))
            Kor3DM::ReadGetObjectIndex(attributes.m_uuid);
        GetTyped(i);
    }
    ON_SimpleArray<ON_Bitmap*> bitmaps;
    ON_ObjectArray<ON_DimStyle> styles;
    ON_ObjectArray<ON_Font> fonts;
    ON_ClassArray<ON_Group> groups;
    ON_ClassArray<ON_InstanceDefinition> definitions;
    ON_ClassArray<ON_Layer> layers;
    ON_ClassArray<ON_Material> materials;
    Kor3DM::ReadGetBitmapTable(bitmaps);
    Kor3DM::ReadGetDimStyleTable(styles);
    Kor3DM::ReadGetFontTable(fonts);
    Kor3DM::ReadGetGroupTable(groups);
    Kor3DM::ReadGetInstanceDefinitionTable(definitions);
    Kor3DM::ReadGetLayerTable(layers);
    Kor3DM::ReadGetMaterialTable(materials);
    // Each definition in the table is fetched again, once by uuid and once by name, into the same
    // object.
    for (int i = 0; i < definitions.Count(); ++i) {
        ON_InstanceDefinition definition;
        Kor3DM::ReadGetInstanceDefinition(definitions[i].Uuid(), definition);
        Kor3DM::ReadGetInstanceDefinition(definitions[i].Name(), definition);
    }
    Kor3DM::ReadEnd();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString path = fuzz::MemoryFile(data, size);
    if (path.IsEmpty())
        return 0;
    // The read session is closed before the one-call readers, each of which is given the path
    // again.
    ReadProcess(path);
    ON_3dPointArray points;
    ON_ClassArray<ON_NurbsCurve> curves;
    ON_ClassArray<ON_Brep> breps;
    ON_ClassArray<ON_Mesh> meshes;
    ON_ClassArray<ON_Polyline> polylines;
    ON_Mesh mesh;
    // points is given to both this call and _3DMToPoints without being emptied in between.
    Kor3DM::_3DMToObjects(path, points, curves, breps, meshes);
    Kor3DM::_3DMToPoints(path, points, 0);
    Kor3DM::_3DMToPolylines(path, polylines);
    Kor3DM::_3DMToMesh(path, mesh);
    return 0;
}
