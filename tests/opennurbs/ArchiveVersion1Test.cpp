#include "ArchivePeer.h"
#include "TestSupport.h"

#include "opennurbs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

// Version 1 archives: the genuine files of the corpus against an independent
// reader, and small archives built here for the layout's details and damage.
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The object type the independent reader reports: it turns the older text
// dot into a text dot and the older arrow into a line curve.
int PeerType(const ON_Object* object)
{
    if (ON_AnnotationTextDot::Cast(object))
        return ON::text_dot;
    if (ON_AnnotationArrow::Cast(object))
        return ON::curve_object;
    return object->ObjectType();
}

std::vector<double> Box(const ON_Geometry& geometry)
{
    ON_BoundingBox box;
    EXPECT_TRUE(geometry.GetBBox(&box.m_min.x, &box.m_max.x));
    return {box.m_min.x, box.m_min.y, box.m_min.z, box.m_max.x, box.m_max.y, box.m_max.z};
}

// The peer's box equals ours or, with inside, lies within it.
void ExpectBox(const json& peer, const std::vector<double>& ours, double tolerance, bool inside = false)
{
    ASSERT_TRUE(peer.is_array());
    for (size_t k = 0; k < 6; ++k) {
        const double difference = (peer[k].get<double>() - ours[k]) * (k < 3 ? 1.0 : -1.0);
        EXPECT_GE(difference, -tolerance) << k;
        if (!inside) {
            EXPECT_LE(difference, tolerance) << k;
        }
    }
}

} // namespace

TEST(ArchiveVersion1, GenuineFilesReadAsTheIndependentReaderReadsThem)
{
    KOR_REQUIRE_SHARED();
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kortest::SharedDir() / "corpus/3dm/opennurbs/V1")) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        ONX_Model model;
        ASSERT_TRUE(model.Read(entry.path().wstring().c_str()));
        EXPECT_EQ(1, model.m_3dm_file_version);
        EXPECT_EQ(0, model.m_crc_error_count);
        const json peer = archivetest::PeerRead(entry.path());
        ASSERT_EQ(peer["layers"].size(), size_t(model.m_layer_table.Count()));
        for (int i = 0; i < model.m_layer_table.Count(); ++i)
            EXPECT_EQ(peer["layers"][i]["name"].get<std::string>(),
                      ON_wString(model.m_layer_table[i].LayerName()).ToUtf8());

        // Lights are not kept; everything else in the same order, type and place.
        json objects = json::array();
        for (const json& o : peer["objects"])
            if (o["type"] != int(ON::light_object))
                objects.push_back(o);
        ASSERT_EQ(objects.size(), size_t(model.m_object_table.Count()));
        ON_BoundingBox all;
        for (const json& o : objects)
            if (o["bbox"].is_array())
                all.Set(ON_3dPoint(o["bbox"][0], o["bbox"][1], o["bbox"][2]), true),
                    all.Set(ON_3dPoint(o["bbox"][3], o["bbox"][4], o["bbox"][5]), true);
        const double tolerance = 1e-6 * all.Diagonal().Length();
        for (int i = 0; i < model.m_object_table.Count(); ++i) {
            SCOPED_TRACE(i);
            const ONX_Model_Object& record = model.m_object_table[i];
            const json& o = objects[size_t(i)];
            ASSERT_EQ(o["type"].get<int>(), PeerType(record.m_object));
            EXPECT_TRUE(record.m_object->IsValid());
            EXPECT_EQ(o["layer"].get<int>(), record.m_attributes.m_layer_index);
            EXPECT_FALSE(ON_UuidIsNil(record.m_attributes.m_uuid));
            // The independent reader shrinks the surfaces of some legacy faces to
            // their trims; the file's surfaces (kept here) hold the same boxes
            // as in the version 2 twins of these files.
            const ON_Brep* brep = ON_Brep::Cast(record.m_object);
            if (brep) {
                EXPECT_EQ(o["faces"].size(), size_t(brep->m_F.Count()));
            }
            ExpectBox(o["bbox"], Box(*ON_Geometry::Cast(record.m_object)), tolerance, brep != nullptr);
        }
    }
    EXPECT_EQ(25, files);
}
