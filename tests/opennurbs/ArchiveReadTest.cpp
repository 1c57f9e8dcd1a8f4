/*
 * Reads 3DM files from the shared corpus and from buffers written by ONX_Model, then checks
 * per-class object counts, table sizes, CRC errors, file length and details of meshes, breps and
 * instance definitions. ClassCounts turns an object table into a class-name tally that is compared
 * with the expected map as a whole. Corpus resolves paths under the shared directory. Round-trip
 * tests fill a model with FillSampleModel, call Polish, write versions 2 to 4 with WriteToBuffer
 * and read the bytes back. They check which classes each version converts, and that a failed read
 * leaves the model empty.
 */
#include "ArchiveSampleModel.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

// Reading genuine 3DM files and what a round trip through our writer keeps.
namespace {

namespace fs = std::filesystem;

// Keys each object by its class name; std::map ordering makes the comparison independent of object
// order, and classes with no objects are absent rather than zero.
std::map<std::string, int> ClassCounts(const ONX_Model& model)
{
    std::map<std::string, int> counts;
    for (int i = 0; i < model.m_object_table.Count(); ++i)
        ++counts[model.m_object_table[i].m_object->ClassId()->ClassName()];
    return counts;
}

// Joins the shared directory, the corpus/3dm folder and a relative name such as
// "opennurbs/V2/v2_my_mesh.3dm".
fs::path Corpus(const std::string& name)
{
    return kortest::SharedDir() / "corpus/3dm" / name;
}

} // namespace

TEST(ArchiveRead, GenuineFilesOfVersionsTwoToFourGiveTheirObjects)
{
    KOR_REQUIRE_SHARED();
    // Counts as the independent reader reports them (lights, hatches and
    // ordinate dimensions are not kept by this reader).
    const struct
    {
        const char* file;
        // Exact class-name to count map; a class the reader reports but the case omits fails the
        // comparison.
        std::map<std::string, int> classes;
        // Expected size of the layer table.
        int layers;
    } cases[] = {
        {"opennurbs/V2/v2_my_mesh.3dm", {{"ON_Mesh", 1}}, 1},
        {"opennurbs/V2/v2_my_curves.3dm", {{"ON_NurbsCurve", 4}}, 3},
        {"opennurbs/V2/v2_my_brep.3dm", {{"ON_Brep", 1}}, 1},
        {"opennurbs/V2/v2_Flow1.3dm", {{"ON_PolyCurve", 4}, {"ON_AnnotationTextDot", 3}}, 1},
        {"opennurbs/V2/v2_Patch.3dm",
         {{"ON_PolyCurve", 12}, {"ON_AnnotationTextDot", 7}, {"ON_AnnotationArrow", 5}, {"ON_Brep", 63}},
         2},
        {"opennurbs/V2/v2_RhinoLogo.3dm", {{"ON_Brep", 6}}, 2},
        {"opennurbs/V3/v3_my_curves.3dm", {{"ON_LineCurve", 1}, {"ON_NurbsCurve", 1}, {"ON_ArcCurve", 2}}, 3},
        {"opennurbs/V3/v3_my_points.3dm", {{"ON_Point", 2}, {"ON_PointCloud", 1}}, 3},
        {"opennurbs/V3/v3_my_surfaces.3dm", {{"ON_NurbsSurface", 1}}, 1},
        {"opennurbs/V3/v3_T-Joint1.3dm",
         {{"ON_Brep", 9}, {"ON_LineCurve", 3}, {"ON_ArcCurve", 3}, {"ON_Point", 2}},
         2},
        {"opennurbs/V3/v3_Flow3.3dm", {{"ON_Mesh", 2}, {"ON_LineCurve", 2}, {"ON_PolyCurve", 6}}, 1},
        {"opennurbs/V4/v4_example_file.3dm",
         {{"ON_Brep", 5},
          {"ON_InstanceRef", 3},
          {"ON_Mesh", 2},
          {"ON_Point", 3},
          {"ON_PointCloud", 1},
          {"ON_LineCurve", 1},
          {"ON_ArcCurve", 1},
          {"ON_PolylineCurve", 1},
          {"ON_NurbsCurve", 4},
          {"ON_TextEntity2", 2},
          {"ON_LinearDimension2", 1},
          {"ON_AngularDimension2", 1},
          {"ON_RadialDimension2", 1}},
         9},
        {"rhino3dm-written/ref_v2.3dm", {{"ON_Mesh", 1}, {"ON_Point", 1}, {"ON_NurbsCurve", 1}}, 1},
        {"rhino3dm-written/ref_v4.3dm", {{"ON_Mesh", 1}, {"ON_Point", 1}, {"ON_LineCurve", 1}}, 1},
    };
    for (const auto& c : cases) {
        // Tags every failure inside the loop with the corpus file name.
        SCOPED_TRACE(c.file);
        ONX_Model model;
        ASSERT_TRUE(model.Read(Corpus(c.file).wstring().c_str()));
        EXPECT_EQ(c.classes, ClassCounts(model));
        EXPECT_EQ(c.layers, model.m_layer_table.Count());
        // Genuine files must read without a single CRC mismatch.
        EXPECT_EQ(0, model.m_crc_error_count);
        // The length the reader records must equal the file size on disk.
        EXPECT_EQ(fs::file_size(Corpus(c.file)), model.m_file_length);
        for (int i = 0; i < model.m_object_table.Count(); ++i)
            EXPECT_TRUE(model.m_object_table[i].m_object->IsValid()) << i;
    }
}

TEST(ArchiveRead, TablesAndMeshDetailsOfGenuineFiles)
{
    KOR_REQUIRE_SHARED();
    ONX_Model mesh_model;
    ASSERT_TRUE(mesh_model.Read(Corpus("opennurbs/V2/v2_my_mesh.3dm").wstring().c_str()));
    // The only object of this file is expected to be the mesh; the cast gives null otherwise.
    const ON_Mesh* mesh = ON_Mesh::Cast(mesh_model.m_object_table[0].m_object);
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(9, mesh->VertexCount());
    EXPECT_EQ(5, mesh->FaceCount());
    EXPECT_EQ(1, mesh->QuadCount());
    // The openNURBS version stamped in the file header, as the reader stores it.
    EXPECT_EQ(200210150u, mesh_model.m_3dm_opennurbs_version);

    // Breps of the oldest layout get the vertices and trim types it leaves out.
    ONX_Model legacy;
    ASSERT_TRUE(legacy.Read(Corpus("opennurbs/V2/v2_RhinoLogo.3dm").wstring().c_str()));
    int faces = 0;
    for (int i = 0; i < legacy.m_object_table.Count(); ++i) {
        const ON_Brep* brep = ON_Brep::Cast(legacy.m_object_table[i].m_object);
        ASSERT_NE(nullptr, brep);
        faces += brep->m_F.Count();
        for (int ti = 0; ti < brep->m_T.Count(); ++ti) {
            const ON_BrepTrim& trim = brep->m_T[ti];
            EXPECT_NE(ON_BrepTrim::unknown, trim.m_type);
            // Only trims with an edge index of at least 0 have an edge to compare against.
            if (trim.m_ei >= 0) { // the trim's start is its edge's start or end
                // When m_bRev3d is set, the trim runs opposite to its edge, so its start vertex is
                // the edge's end vertex m_vi[1]; otherwise it is m_vi[0].
                EXPECT_EQ(trim.m_vi[0], brep->m_E[trim.m_ei].m_vi[trim.m_bRev3d ? 1 : 0]);
            }
        }
    }
    EXPECT_EQ(22, faces); // as the independent reader counts them

    ONX_Model example;
    ASSERT_TRUE(example.Read(Corpus("opennurbs/V4/v4_example_file.3dm").wstring().c_str()));
    ASSERT_EQ(2, example.m_idef_table.Count());
    EXPECT_EQ(5, example.m_font_table.Count());
    EXPECT_EQ(2, example.m_dimstyle_table.Count());
    EXPECT_EQ(1, example.m_group_table.Count());
    for (int i = 0; i < example.m_idef_table.Count(); ++i) {
        const ON_InstanceDefinition& idef = example.m_idef_table[i];
        // Looking a definition up by id and by name must both return its table position i.
        EXPECT_EQ(i, example.IDefIndex(idef.Uuid()));
        EXPECT_EQ(i, example.IDefIndex(ON_wString(idef.Name()).StdString().c_str()));
        for (int j = 0; j < idef.m_object_uuid.Count(); ++j) {
            // Each member id must resolve to an object, and that object must be marked as part of
            // a definition.
            const int oi = example.ObjectIndex(idef.m_object_uuid[j]);
            ASSERT_GE(oi, 0);
            EXPECT_EQ(ON::idef_object, example.m_object_table[oi].m_attributes.Mode());
        }
    }
    // Audit is expected to report zero problems for this file.
    EXPECT_EQ(0, example.Audit(false, nullptr, nullptr, nullptr));
    // An empty name and a nil id must both give -1, not match some definition.
    EXPECT_EQ(-1, example.IDefIndex(L""));
    EXPECT_EQ(-1, example.IDefIndex(ON_nil_uuid));
}

TEST(ArchiveRead, OtherArchiveVersionsAndForeignFilesFailWithAMessage)
{
    KOR_REQUIRE_SHARED();
    const kortest::ScratchDir dir;
    // Text content that is not a 3DM archive.
    kortest::WriteFile(dir / "text.3dm", "solid cube\nendsolid cube\n");
    const struct
    {
        fs::path file;
        const char* message;
    } cases[] = {
        {Corpus("opennurbs/V5/v5_my_curves.3dm"), "versions 1 to 4"},
        {dir / "text.3dm", "not a 3DM file"},
        {dir / "missing.3dm", "unable to open"},
        {dir.path(), "not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        ONX_Model model;
        // A point is added before reading, so the empty-table check proves a failed read clears
        // existing content.
        archivetest::AddObject(model, new ON_Point(1, 1, 1));
        ON_wString log;
        // The text log writes its messages into the wide string log.
        ON_TextLog text_log(log);
        EXPECT_FALSE(model.Read(c.file.wstring().c_str(), &text_log));
        // The expected message only has to appear somewhere in the UTF-8 log.
        EXPECT_NE(std::string::npos, log.ToUtf8().find(c.message)) << log.ToUtf8();
        EXPECT_EQ(0, model.m_object_table.Count()); // a failed read leaves an empty model
    }
}

TEST(ArchiveRead, WhatIsWrittenComesBackInEveryVersion)
{
    ONX_Model source;
    archivetest::FillSampleModel(source);
    // Polish runs on the source before writing, and all three versions are written from this same
    // model.
    source.Polish();
    // Version 2 writes the older classes its readers know.
    const std::map<std::string, std::string> version2 = {
        {"ON_LineCurve", "ON_NurbsCurve"},      {"ON_PolylineCurve", "ON_NurbsCurve"},
        {"ON_ArcCurve", "ON_NurbsCurve"},       {"ON_TextEntity2", "ON_TextEntity"},
        {"ON_TextDot", "ON_AnnotationTextDot"},
    };
    // Each archive version from 2 to 4 is written and read back in turn.
    for (int version = 2; version <= 4; ++version) {
        SCOPED_TRACE(version);
        const std::string bytes = source.WriteToBuffer(version);
        ONX_Model copy;
        ASSERT_TRUE(copy.Read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
        EXPECT_EQ(version, copy.m_3dm_file_version);
        // The writer stamps 200707180 whatever file version it writes.
        EXPECT_EQ(200707180u, copy.m_3dm_opennurbs_version);
        EXPECT_EQ(bytes.size(), copy.m_file_length);
        EXPECT_EQ(0, copy.m_crc_error_count);
        EXPECT_EQ(L"sample notes", copy.m_properties.m_Notes.m_notes);
        EXPECT_EQ(L"archive tests", copy.m_properties.m_Application.m_application_name);
        EXPECT_EQ(source.m_properties.m_RevisionHistory.m_revision_count,
                  copy.m_properties.m_RevisionHistory.m_revision_count);
        EXPECT_EQ(ON::inches, copy.m_settings.m_ModelUnitsAndTolerances.m_unit_system);
        ASSERT_EQ(2, copy.m_layer_table.Count());
        EXPECT_EQ(source.m_layer_table[1].m_name, copy.m_layer_table[1].m_name);
        EXPECT_EQ(source.m_layer_table[1].m_layer_id, copy.m_layer_table[1].m_layer_id);
        EXPECT_EQ(unsigned(source.m_layer_table[1].Color()), unsigned(copy.m_layer_table[1].Color()));
        // Instance definitions appear only in versions 3 and 4.
        EXPECT_EQ(version >= 3 ? 1 : 0, copy.m_idef_table.Count());

        // Version 2 writes the two-point cloud as two ON_Point objects, so the copy holds one more
        // object.
        const int extra_points = version == 2 ? 1 : 0; // the cloud's two points replace it
        ASSERT_EQ(source.m_object_table.Count() + extra_points, copy.m_object_table.Count());
        // i walks the source and j the copy; after the cloud, j runs one ahead.
        for (int i = 0, j = 0; i < source.m_object_table.Count(); ++i, ++j) {
            const ONX_Model_Object& a = source.m_object_table[i];
            const ONX_Model_Object& b = copy.m_object_table[j];
            std::string name = a.m_object->ClassId()->ClassName();
            if (version == 2 && name == "ON_PointCloud") {
                EXPECT_STREQ("ON_Point", b.m_object->ClassId()->ClassName());
                // Skips the cloud's second point; only the first is checked for its class.
                ++j;
                continue;
            }
            // Classes that version 2 replaces are compared under their older names.
            if (version == 2 && version2.count(name))
                name = version2.at(name);
            EXPECT_EQ(name, b.m_object->ClassId()->ClassName());
            EXPECT_EQ(a.m_attributes.m_uuid, b.m_attributes.m_uuid);
            EXPECT_EQ(a.m_attributes.m_layer_index, b.m_attributes.m_layer_index);
            EXPECT_EQ(a.m_attributes.m_name, b.m_attributes.m_name);
            EXPECT_EQ(a.m_attributes.m_url, b.m_attributes.m_url);
            EXPECT_EQ(unsigned(a.m_attributes.m_color), unsigned(b.m_attributes.m_color));
            EXPECT_EQ(a.m_attributes.Mode(), b.m_attributes.Mode());
            EXPECT_EQ(a.m_attributes.ColorSource(), b.m_attributes.ColorSource());
            EXPECT_TRUE(b.m_object->IsValid());
        }
        // Object 0 is the grid mesh that FillSampleModel adds first.
        const ON_Mesh* a = ON_Mesh::Cast(source.m_object_table[0].m_object);
        const ON_Mesh* b = ON_Mesh::Cast(copy.m_object_table[0].m_object);
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->VertexCount(), b->VertexCount());
        ASSERT_EQ(a->FaceCount(), b->FaceCount());
        for (int i = 0; i < a->VertexCount(); ++i) {
            // Vertices are stored as float points and compared after widening to double.
            EXPECT_EQ(ON_3dPoint(a->m_V[i]), ON_3dPoint(b->m_V[i]));
            EXPECT_EQ(unsigned(a->m_C[i]), unsigned(b->m_C[i]));
            EXPECT_EQ(a->m_N[i].z, b->m_N[i].z);
        }
        // Faces are compared on all four indices, since the grid is made of quads.
        for (int i = 0; i < a->FaceCount(); ++i)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(a->m_F[i].vi[k], b->m_F[i].vi[k]);
        // The NURBS surface is the eighth object FillSampleModel adds (mesh, point, line, cloud,
        // polyline, arc, curve, surface), so it sits at 7, plus one in version 2.
        const ON_NurbsSurface* s = ON_NurbsSurface::Cast(copy.m_object_table[7 + extra_points].m_object);
        ASSERT_NE(nullptr, s);
        ON_4dPoint cv;
        // SetCV stored (1,1,1,2) for i = j = 1 on a rational surface; homogeneous x 1.0 and weight
        // 2.0 must both survive.
        ASSERT_TRUE(s->GetCV(1, 1, cv));
        EXPECT_EQ(1.0, cv.x);
        EXPECT_EQ(2.0, cv.w);
    }
}

TEST(ArchiveRead, ArchivesWrappedInOtherDataAreFound)
{
    ONX_Model source;
    archivetest::AddObject(source, new ON_Point(1, 2, 3));
    source.Polish();
    // 1000 bytes of 0x07 precede the archive, so the reader has to find the header after them.
    const std::string bytes = std::string(1000, '\x07') + source.WriteToBuffer(4);
    ONX_Model copy;
    ASSERT_TRUE(copy.Read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    ASSERT_EQ(1, copy.m_object_table.Count());
    EXPECT_EQ(ON_3dPoint(1, 2, 3), ON_Point::Cast(copy.m_object_table[0].m_object)->point);
}
