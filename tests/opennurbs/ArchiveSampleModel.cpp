/*
 * Builds the models that the archive tests write and read. AddObject appends a record that owns
 * its object and gets a fresh id. GridMesh makes an n by n quad grid with normals and per-vertex
 * colors. FillSampleModel fills two layers, notes, application name, units, one object of each of
 * several classes and an instance definition with one reference to it. The order of objects added
 * here is what other tests index by, e.g. mesh at 0 and surface at 7.
 */
#include "ArchiveSampleModel.h"

namespace archivetest {

// m_bDeleteObject makes the model own and delete the object; every record gets a newly created id.
ONX_Model_Object& AddObject(ONX_Model& model, ON_Object* object, int layer_index)
{
    ONX_Model_Object& record = model.m_object_table.AppendNew();
    record.m_object = object;
    record.m_bDeleteObject = true;
    record.m_attributes.m_layer_index = layer_index;
    ON_CreateUuid(record.m_attributes.m_uuid);
    return record;
}

ON_Mesh* GridMesh(int n)
{
    // Face capacity n*n, vertex capacity (n+1)^2, with vertex normals and without texture
    // coordinates.
    auto* mesh = new ON_Mesh(n * n, (n + 1) * (n + 1), true, false);
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            // Row-major index; z is 0.01 times (7i+3j) mod 11, e.g. n = 2, vertex (1,1) is index 4
            // with z = 0.10.
            const int vi = j * (n + 1) + i;
            mesh->SetVertex(vi, ON_3dPoint(i, j, 0.01 * ((i * 7 + j * 3) % 11)));
            mesh->SetVertexNormal(vi, ON_3dVector(0, 0, 1));
            // Colors are appended in vertex order, so m_C[k] belongs to vertex k.
            mesh->m_C.Append(ON_Color(i % 256, j % 256, 7));
        }
    }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i;
            // Corners a, a+1, a+n+2, a+n+1 go round the cell; for n = 2 the first quad is 0, 1, 4,
            // 3.
            mesh->SetQuad(j * n + i, a, a + 1, a + n + 2, a + n + 1);
        }
    return mesh;
}

void FillSampleModel(ONX_Model& model)
{
    model.m_layer_table.AppendNew().SetLayerName(L"Default");
    ON_Layer& red = model.m_layer_table.AppendNew();
    // A name with non-ASCII characters, which the round-trip test compares after reading.
    red.SetLayerName(L"Red \u00e9\u4e2d");
    red.SetColor(ON_Color(255, 0, 0));
    model.m_properties.m_Notes.m_notes = L"sample notes";
    model.m_properties.m_Application.m_application_name = L"archive tests";
    model.m_settings.m_ModelUnitsAndTolerances.m_unit_system = ON::inches;

    // The mesh goes on layer 1, the red layer.
    ONX_Model_Object& mesh = AddObject(model, GridMesh(2), 1);
    mesh.m_attributes.m_name = L"grid";
    mesh.m_attributes.m_url = L"Red";
    mesh.m_attributes.SetColorSource(ON::color_from_object);
    mesh.m_attributes.m_color = ON_Color(1, 2, 3);
    AddObject(model, new ON_Point(1, 2, 3));
    AddObject(model, new ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 1, 1)));
    auto* cloud = new ON_PointCloud;
    cloud->AppendPoint(ON_3dPoint(4, 4, 4));
    cloud->AppendPoint(ON_3dPoint(5, 4, 4));
    AddObject(model, cloud);
    ON_3dPointArray points;
    points.Append(ON_3dPoint(0, 0, 0));
    points.Append(ON_3dPoint(2, 0, 0));
    points.Append(ON_3dPoint(2, 2, 1));
    AddObject(model, new ON_PolylineCurve(points));
    AddObject(model, new ON_ArcCurve(ON_Arc(ON_Circle(ON_Plane::World_xy, 2.0), 0.5 * ON_PI)));
    auto* nurbs = new ON_NurbsCurve;
    // Degree 2 curve (order 3) through the three polyline points as control points.
    nurbs->CreateClampedUniformNurbs(3, 3, 3, points.Array());
    AddObject(model, nurbs);
    // Rational bilinear surface: dimension 3, order 2 and two CVs in each direction.
    auto* surface = new ON_NurbsSurface(3, true, 2, 2, 2, 2);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            surface->SetCV(i, j, ON_4dPoint(i, j, i * j, 1.0 + i));
    // Knot vectors are made after the CVs are set, one per direction.
    surface->MakeClampedUniformKnotVector(0);
    surface->MakeClampedUniformKnotVector(1);
    AddObject(model, surface);
    auto* text = new ON_TextEntity2;
    text->SetType(ON::dtTextBlock);
    text->SetUserText(L"Label");
    ON_2dPointArray anchor;
    anchor.Append(ON_2dPoint(0, 0));
    text->SetPoints(anchor);
    AddObject(model, text);
    auto* dot = new ON_TextDot;
    dot->m_point = ON_3dPoint(3, 3, 3);
    dot->m_text = L"Dot";
    AddObject(model, dot);

    // This point is marked as a definition member; the definition below lists its id.
    ONX_Model_Object& member = AddObject(model, new ON_Point(9, 9, 9));
    member.m_attributes.SetMode(ON::idef_object);
    ON_InstanceDefinition& idef = model.m_idef_table.AppendNew();
    idef.SetName(L"Block");
    ON_UUID idef_id;
    ON_CreateUuid(idef_id);
    idef.SetUuid(idef_id);
    idef.m_object_uuid.Append(member.m_attributes.m_uuid);
    idef.SetBoundingBox(ON_BoundingBox(ON_3dPoint(9, 9, 9), ON_3dPoint(9, 9, 9)));
    auto* reference = new ON_InstanceRef;
    reference->m_instance_definition_uuid = idef_id;
    reference->m_xform.Translation(ON_3dVector(1, 0, 0));
    // The reference box is the member's box moved by the (1,0,0) translation, from (9,9,9) to
    // (10,9,9).
    reference->m_bbox = ON_BoundingBox(ON_3dPoint(10, 9, 9), ON_3dPoint(10, 9, 9));
    AddObject(model, reference);
}

} // namespace archivetest
