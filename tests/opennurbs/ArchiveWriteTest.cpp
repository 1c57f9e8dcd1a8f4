/*
 * Writes models with ONX_Model::Write in versions 2 to 4 and checks the files with check_3dm.js,
 * whose JSON summary counts objects, layers and mesh parts, and with PeerRead, which reports
 * per-object attributes and instance definitions. Reading the files back with ONX_Model checks the
 * large mesh bit for bit. The remaining tests cover refused writes, writing other version numbers
 * as version 4, and how Polish repairs layers and ids.
 */
#include "ArchivePeer.h"
#include "ArchiveSampleModel.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

// Files written by ONX_Model::Write, judged by an independent openNURBS build
// (npm rhino3dm through check_3dm.js and archive_peer.js).
namespace {

using archivetest::PeerRead;
using nlohmann::json;
namespace fs = std::filesystem;

json CheckStrict(const fs::path& file)
{
    const kortest::CommandResult r = kortest::RunChecker("check_3dm.js", file, {"--strict"});
    EXPECT_EQ(0, r.exitCode) << r.err << r.out;
    // On failure an empty object is returned instead of parsing the checker's output, which may
    // not be JSON.
    return r.exitCode == 0 ? json::parse(r.out) : json::object();
}

std::string Uuid(const ON_UUID& id)
{
    // Room for 36 characters plus the terminator; ON_UuidToString fills text and returns it.
    char text[37];
    std::string s = ON_UuidToString(id, text);
    // Lowered because the peer's ids are compared as lower-case strings.
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

TEST(ArchiveWrite, EveryVersionOpensInAnIndependentReaderWithTheSameContent)
{
    KOR_REQUIRE_SHARED();
    const kortest::ScratchDir dir;
    // Version 2 holds only what its readers know: a point cloud as points, a
    // text dot as the older dot, other curves and surfaces as NURBS.
    const std::map<int, json> expected_types = {
        {2,
         {{"Mesh", 1},
          {"Point", 4},
          {"Curve", 4},
          {"Surface", 1},
          {"Annotation", 1},
          {"TextDot", 1},
          {"InstanceReference", 1}}},
        {3,
         {{"Mesh", 1},
          {"Point", 2},
          {"PointSet", 1},
          {"Curve", 4},
          {"Surface", 1},
          {"Annotation", 1},
          {"TextDot", 1},
          {"InstanceReference", 1}}},
    };
    for (int version = 2; version <= 4; ++version) {
        SCOPED_TRACE(version);
        ONX_Model model;
        archivetest::FillSampleModel(model);
        model.Polish();
        const fs::path file = dir / ("sample_v" + std::to_string(version) + ".3dm");
        ASSERT_TRUE(model.Write(file.wstring().c_str(), version));

        const json summary = CheckStrict(file);
        EXPECT_EQ(version, summary["archive_version"]);
        // Versions 3 and 4 share the entry under key 3. Version 2 expects four points where
        // version 3 expects two points and a point set, so the cloud adds two points in version 2.
        EXPECT_EQ(expected_types.at(version == 2 ? 2 : 3), summary["objects_by_type"]);
        EXPECT_EQ(json({"Default", "Red \u00e9\u4e2d"}), summary["layers"]);
        EXPECT_EQ("Inches", summary["units"]);
        // Nine vertices and four quads match a grid of 2 x 2 quads, (2+1)^2 = 9, with a normal and
        // a colour at each vertex.
        EXPECT_EQ(9, summary["mesh"]["vertices"]);
        EXPECT_EQ(4, summary["mesh"]["quads"]);
        EXPECT_EQ(9, summary["mesh"]["normals"]);
        EXPECT_EQ(9, summary["mesh"]["vertex_colors"]);

        const json peer = PeerRead(file);
        ASSERT_EQ(2u, peer["layers"].size());
        EXPECT_EQ(json({255, 0, 0}), peer["layers"][1]["color"]);
        EXPECT_EQ(Uuid(model.m_layer_table[1].m_layer_id), peer["layers"][1]["id"]);
        // The checks rely on the mesh being object 0 and the instance definition's member being
        // the second-to-last object.
        const json& mesh = peer["objects"][0];
        EXPECT_EQ(1, mesh["layer"]);
        EXPECT_EQ("grid", mesh["name"]);
        EXPECT_EQ("Red", mesh["url"]);
        EXPECT_EQ(1, mesh["colorSource"]);
        EXPECT_EQ(json({1, 2, 3}), mesh["color"]);
        EXPECT_EQ(Uuid(model.m_object_table[0].m_attributes.m_uuid), mesh["id"]);
        const ONX_Model_Object& member = model.m_object_table[model.m_object_table.Count() - 2];
        if (version == 2) {
            EXPECT_TRUE(peer["idefs"].empty()); // version 2 has no instance definition table
            continue;
        }
        ASSERT_EQ(1u, peer["idefs"].size());
        EXPECT_EQ("Block", peer["idefs"][0]["name"]);
        EXPECT_EQ(json::array({Uuid(member.m_attributes.m_uuid)}), peer["idefs"][0]["members"]);
        // The member is found in the peer's list by id rather than by position.
        const auto it = std::find_if(peer["objects"].begin(), peer["objects"].end(), [&](const json& o) {
            return o["id"] == Uuid(member.m_attributes.m_uuid);
        });
        ASSERT_NE(peer["objects"].end(), it);
        EXPECT_EQ(3, (*it)["mode"]); // instance definition object
    }
}

TEST(ArchiveWrite, GenuineModelsAndLargeMeshesAreWrittenInEveryVersion)
{
    KOR_REQUIRE_SHARED();
    const kortest::ScratchDir dir;
    // Breps with revolution and sum surfaces, annotation, instances, fonts,
    // dimension styles, groups and materials; lights, hatches and ordinate
    // dimensions have no class here and are not kept.
    const fs::path source = kortest::SharedDir() / "corpus/3dm/opennurbs/V4/v4_example_file.3dm";
    // The source's own summary is the baseline. Lights and hatches are removed, one annotation is
    // taken off for the ordinate dimension, and one mesh is added for the grid appended below.
    json expected = CheckStrict(source);
    expected["objects_by_type"].erase("Light");
    expected["objects_by_type"].erase("Hatch");
    expected["objects_by_type"]["Annotation"] = expected["objects_by_type"]["Annotation"].get<int>() - 1;
    expected["objects_by_type"]["Mesh"] = expected["objects_by_type"]["Mesh"].get<int>() + 1;
    for (int version = 2; version <= 4; ++version) {
        SCOPED_TRACE(version);
        ONX_Model model;
        ASSERT_TRUE(model.Read(source.wstring().c_str()));
        archivetest::AddObject(model, archivetest::GridMesh(300)); // 90601 vertices: 4-byte indices, deflated
        const fs::path file = dir / ("model_v" + std::to_string(version) + ".3dm");
        ASSERT_TRUE(model.Write(file.wstring().c_str(), version));
        const json summary = CheckStrict(file);
        // The large mesh's arrays, deflated in pieces, come out whole.
        for (const char* count : {"vertices", "normals", "vertex_colors"})
            EXPECT_EQ(expected["mesh"][count].get<int>() + 90601, summary["mesh"][count]) << count;
        // 300 x 300 quads give 90000 quads and 301^2 = 90601 vertices.
        EXPECT_EQ(expected["mesh"]["quads"].get<int>() + 90000, summary["mesh"]["quads"]);
        EXPECT_EQ(expected["brep_faces"], summary["brep_faces"]);
        EXPECT_EQ(expected["layers"], summary["layers"]);
        // Object types and instance definitions are compared only from version 3 on, since version
        // 2 rewrites types and has no definition table.
        if (version >= 3) {
            EXPECT_EQ(expected["objects_by_type"], summary["objects_by_type"]);
            EXPECT_EQ(2u, PeerRead(file)["idefs"].size());
        }
        ONX_Model copy;
        ASSERT_TRUE(copy.Read(file.wstring().c_str()));
        // The added grid was appended last, so it is the copy's last object.
        const ON_Mesh* mesh = ON_Mesh::Cast(copy.m_object_table[copy.m_object_table.Count() - 1].m_object);
        ASSERT_NE(nullptr, mesh);
        EXPECT_EQ(90601, mesh->VertexCount());
        EXPECT_EQ(90000, mesh->QuadCount());
        EXPECT_EQ(90601, mesh->m_C.Count());
        const std::unique_ptr<ON_Mesh> written(archivetest::GridMesh(300));
        // A byte comparison against a freshly built grid: vertex floats and faces must come back
        // exactly, not just within a tolerance.
        EXPECT_EQ(0, std::memcmp(written->m_V.Array(), mesh->m_V.Array(), sizeof(ON_3fPoint) * 90601));
        EXPECT_EQ(0, std::memcmp(written->m_F.Array(), mesh->m_F.Array(), sizeof(ON_MeshFace) * 90000));
    }
}

TEST(ArchiveWrite, RefusedModelsLeaveAnEmptyFileAndOtherVersionsAreWrittenAsFour)
{
    const kortest::ScratchDir dir;
    const fs::path file = dir / "refused.3dm";
    ONX_Model model;
    // Start and end coincide, giving a zero-length line.
    archivetest::AddObject(model, new ON_LineCurve(ON_3dPoint(1, 1, 1), ON_3dPoint(1, 1, 1)));
    ON_wString log;
    ON_TextLog text_log(log);
    // The refusal is reported in the log and leaves an existing but empty file.
    EXPECT_FALSE(model.Write(file.wstring().c_str(), 4, nullptr, &text_log));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(0u, fs::file_size(file));
    EXPECT_TRUE(log.IsNotEmpty());

    ONX_Model member_without_mode;
    archivetest::AddObject(member_without_mode, new ON_Point(1, 1, 1));
    // The point becomes a member of a definition without its attributes being changed.
    member_without_mode.m_idef_table.AppendNew().m_object_uuid.Append(
        member_without_mode.m_object_table[0].m_attributes.m_uuid);
    EXPECT_EQ(1, member_without_mode.Audit(false, nullptr, nullptr, nullptr));
    EXPECT_FALSE(member_without_mode.Write(file.wstring().c_str(), 3));

    // 0 and 1 below the range, and 5 and 70 above it, are all written with the version 4 header.
    for (const int version : {0, 1, 5, 70}) {
        ONX_Model plain;
        archivetest::AddObject(plain, new ON_Point(1, 2, 3));
        plain.Polish();
        const std::string bytes = plain.WriteToBuffer(version);
        // The header is the first 32 bytes.
        ASSERT_GE(bytes.size(), 32u);
        EXPECT_EQ("3D Geometry File Format        4", bytes.substr(0, 32)) << version;
    }
}

TEST(ArchiveWrite, PolishGivesEveryLayerAndObjectItsOwnIdAndALayer)
{
    ONX_Model model;
    // Layer 7 does not exist and the id is nil.
    ONX_Model_Object& a = archivetest::AddObject(model, new ON_Point(1, 1, 1), 7);
    a.m_attributes.m_uuid = ON_nil_uuid;
    const ON_UUID shared = archivetest::AddObject(model, new ON_Point(2, 2, 2)).m_attributes.m_uuid;
    // The third point is given the second point's id, a duplicate.
    archivetest::AddObject(model, new ON_Point(3, 3, 3)).m_attributes.m_uuid = shared;
    model.Polish();
    // With no layers present, Polish adds one at index 0 and moves the object from layer 7 onto
    // it.
    ASSERT_EQ(1, model.m_layer_table.Count());
    EXPECT_EQ(0, model.m_layer_table[0].m_layer_index);
    EXPECT_TRUE(ON_UuidIsNotNil(model.m_layer_table[0].m_layer_id));
    EXPECT_EQ(0, model.m_object_table[0].m_attributes.m_layer_index);
    EXPECT_TRUE(ON_UuidIsNotNil(model.m_object_table[0].m_attributes.m_uuid));
    // Of two objects with the same id, the first keeps it and the later one gets a new id, which
    // ObjectIndex then finds.
    EXPECT_EQ(shared, model.m_object_table[1].m_attributes.m_uuid);
    EXPECT_NE(shared, model.m_object_table[2].m_attributes.m_uuid);
    EXPECT_EQ(2, model.ObjectIndex(model.m_object_table[2].m_attributes.m_uuid));
    EXPECT_EQ(-1, model.ObjectIndex(ON_nil_uuid));
}
