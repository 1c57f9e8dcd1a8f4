/*
 * Builds version 1 archives byte by byte with Bytes and its helpers, reads them and the corpus
 * files with ONX_Model::Read, and compares the result with explicit expectations and, when the
 * shared directory is present, with the independent reader's JSON from PeerRead. Chunk, Short and
 * Stuff are the building blocks. Spline, Curve, Trim, SquareFace and Annotation nest them into
 * records, and Archive puts the 32-byte header and a first chunk in front. PeerType, Box and
 * ExpectBox cover the ways the two readers differ: the peer reports some legacy types as other
 * types and may report tighter boxes for breps.
 */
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
    // The two legacy classes are matched by cast, so the type compared is the one the peer
    // converts them to, whatever ObjectType() returns for them.
    if (ON_AnnotationTextDot::Cast(object))
        return ON::text_dot;
    if (ON_AnnotationArrow::Cast(object))
        return ON::curve_object;
    return object->ObjectType();
}

// Returns min x, y, z then max x, y, z, the order the peer's bbox arrays are indexed in below.
// GetBBox writes three doubles at each pointer, so passing the x members fills m_min and m_max
// whole.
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
        // For the minimum (k < 3) the difference is peer minus ours, and for the maximum it is
        // ours minus peer, so a positive value means the peer's box is smaller on that side.
        // Example: our min x is 0 and the peer's is 0.2, giving 0.2; that passes with inside and
        // fails the upper check otherwise whenever the tolerance is below 0.2.
        const double difference = (peer[k].get<double>() - ours[k]) * (k < 3 ? 1.0 : -1.0);
        EXPECT_GE(difference, -tolerance) << k;
        // With inside, only the lower bound is checked: the peer's box may shrink, but it may not
        // reach beyond ours by more than the tolerance.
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
    // Every file in the V1 corpus directory is read; the count checked at the end keeps an empty
    // or moved directory from passing with no work done.
    for (const auto& entry : fs::directory_iterator(kortest::SharedDir() / "corpus/3dm/opennurbs/V1")) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        ONX_Model model;
        ASSERT_TRUE(model.Read(entry.path().wstring().c_str()));
        EXPECT_EQ(1, model.m_3dm_file_version);
        EXPECT_EQ(0, model.m_crc_error_count);
        const json peer = archivetest::PeerRead(entry.path());
        // Layers are compared by position, so both readers must keep the file's layer order.
        ASSERT_EQ(peer["layers"].size(), size_t(model.m_layer_table.Count()));
        for (int i = 0; i < model.m_layer_table.Count(); ++i)
            EXPECT_EQ(peer["layers"][i]["name"].get<std::string>(),
                      ON_wString(model.m_layer_table[i].LayerName()).ToUtf8());

        // Lights are not kept; everything else in the same order, type and place.
        json objects = json::array();
        // The peer lists lights but the model does not keep them, so they are removed first; after
        // that, object i of each list must be the same object.
        for (const json& o : peer["objects"])
            if (o["type"] != int(ON::light_object))
                objects.push_back(o);
        ASSERT_EQ(objects.size(), size_t(model.m_object_table.Count()));
        ON_BoundingBox all;
        // The union of all peer boxes sets the scale for the tolerance; objects whose bbox is not
        // an array are left out of it.
        for (const json& o : objects)
            if (o["bbox"].is_array())
                all.Set(ON_3dPoint(o["bbox"][0], o["bbox"][1], o["bbox"][2]), true),
                    all.Set(ON_3dPoint(o["bbox"][3], o["bbox"][4], o["bbox"][5]), true);
        // The tolerance is relative: a union whose diagonal is 100 long gives 1e-4, so large and
        // small files are held to the same relative accuracy.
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
            // The ON_Geometry cast is dereferenced for every object, so each object read from
            // these files must be geometry; breps are only checked to lie within the peer's box.
            ExpectBox(o["bbox"], Box(*ON_Geometry::Cast(record.m_object)), tolerance, brep != nullptr);
        }
    }
    // The corpus directory must hold exactly 25 files.
    EXPECT_EQ(25, files);
}

namespace {

// Bytes of a version 1 archive, little-endian as the format stores them.
struct Bytes
{
    // The archive bytes built so far; every operator appends to them and returns the same Bytes,
    // so writes chain.
    std::string s;
    // Copies the value's bytes as they lie in memory, so the argument's type sets the width: 1.0
    // writes 8 bytes, int8_t(3) writes one and an unsuffixed 3 writes four. The result is
    // little-endian only on a little-endian host. A string literal would match here as a pointer,
    // which is why text is always passed as std::string.
    template <class T> Bytes& operator<<(T value)
    {
        s.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    // Appends the text's bytes with no length and no terminator; std::string("A\0", 2) keeps its
    // embedded NUL.
    Bytes& operator<<(const std::string& text)
    {
        s += text;
        return *this;
    }
    // Appends another Bytes as it stands, with no header, for nesting.
    Bytes& operator<<(const Bytes& other) { return *this << other.s; }
};

// A chunk is its typecode, the body's length as 4 bytes, then the body; Chunk(t, Text("x")) is 4 +
// 4 + 5 = 13 bytes.
Bytes Chunk(uint32_t typecode, const Bytes& body)
{
    return Bytes() << typecode << uint32_t(body.s.size()) << body;
}

// A chunk with a 4-byte value where the length would stand and no body, 8 bytes in all.
Bytes Short(uint32_t typecode, uint32_t value)
{
    return Bytes() << typecode << value;
}

// A string of the first writers: its length, then its bytes.
Bytes Text(const std::string& text)
{
    // Text("Hi") gives 6 bytes: the length 2 as an int32, then 'H' and 'i', with no terminator.
    return Bytes() << int32_t(text.size()) << text;
}

// Layer, point, mesh and annotation records below end with this 8-byte mark; curve and face
// records do not.
const Bytes end_mark = Short(0xFFFFFFFFu, 0);

// The header string is exactly 32 bytes, ending in the version digit. A chunk with a one-byte body
// follows it before the records, and the truncation test counts both together as the part before
// the first record.
std::string Archive(const Bytes& records)
{
    return (Bytes() << std::string("3D Geometry File Format        1")
                    << Chunk(0x00000001u, Bytes() << std::string("x")) << records)
        .s;
}

// A legacy "stuff" chunk: its own bytes, the chunks nested in it, and a CRC-16
// of its own bytes (CCITT polynomial, started from the polynomial, most
// significant byte first).
Bytes Stuff(uint32_t typecode, const Bytes& own, const Bytes& nested = Bytes(), bool damaged = false)
{
    // Each byte enters the high 8 bits and is shifted out most significant bit first in eight
    // steps. Only the own bytes are covered, so nested chunks can change without changing this
    // CRC.
    uint16_t crc = 0x1021;
    for (const unsigned char c : own.s) {
        crc = uint16_t(crc ^ (c << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = uint16_t(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    // Flipping the lowest bit leaves the layout unchanged but makes the CRC wrong, so the reader
    // counts exactly one CRC error.
    crc = uint16_t(crc ^ (damaged ? 1 : 0));
    // The CRC's high byte comes first, unlike the integers the Bytes operators write. The nested
    // chunks sit between the own bytes and the CRC.
    return Chunk(typecode, Bytes() << own << nested << uint8_t(crc >> 8) << uint8_t(crc & 0xFF));
}

// An object id chunk of the later version 1 writers.
Bytes IdChunk(const ON_UUID& id)
{
    // The 16 bytes of the ON_UUID exactly as they lie in memory.
    return Chunk(0x0002FFFDu, Bytes() << std::string(reinterpret_cast<const char*>(&id), 16));
}

// A legacy spline: dimension 3, not rational, order, CVs, optional clamped-knot flag.
Bytes Spline(int8_t order, const std::vector<double>& knots, const std::vector<ON_3dPoint>& cvs,
             int8_t clamped, bool damaged = false)
{
    Bytes b;
    // Header bytes: dimension 3, not rational, order, the CV count as 16 bits taken from cvs, then
    // two zero bytes. The number of knots is left to the caller.
    b << int8_t(3) << int8_t(0) << order << uint16_t(cvs.size()) << int8_t(0) << int8_t(0);
    for (int k = 0; k < 6; ++k)
        b << 0.0; // box, not used
    // Only splines of order above 2 carry the flag byte, so a line (order 2) is one byte shorter.
    if (order > 2)
        b << clamped;
    for (const double k : knots)
        b << k;
    for (const ON_3dPoint& p : cvs)
        b << p.x << p.y << p.z;
    // Each spline is a stuff chunk inside an outer chunk, so damaging one touches only its own
    // CRC.
    return Chunk(0x00010009u, Stuff(0x00010109u, b, Bytes(), damaged));
}

Bytes Curve(const std::vector<Bytes>& splines, const Bytes& attributes = Bytes())
{
    Bytes own, nested;
    // Own bytes: dimension 3, a zero byte and the number of splines as 16 bits, followed by a
    // zero-filled six-double box.
    own << int8_t(3) << int8_t(0) << int16_t(splines.size());
    for (int k = 0; k < 6; ++k)
        own << 0.0;
    for (const Bytes& spline : splines)
        nested << spline;
    // Attributes, when given, come before the stuff chunk inside the curve's chunk; the splines
    // are nested, so the curve's CRC covers only its header.
    return Chunk(0x00010008u, Bytes() << attributes << Stuff(0x00010108u, own, nested));
}

bool ReadBytes(ONX_Model& model, const std::string& bytes)
{
    // Reads from memory; the truncation and damage tests compare against the bool it returns.
    return model.Read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// The independent reader finds the same objects and layers in the archive.
void ExpectPeerReadsTheSame(const std::string& bytes, const ONX_Model& model)
{
    // The peer reads files, so the bytes go to a scratch file first.
    const kortest::ScratchDir dir;
    kortest::WriteFile(dir / "v1.3dm", bytes);
    const json peer = archivetest::PeerRead(dir / "v1.3dm");
    ASSERT_EQ(peer["objects"].size(), size_t(model.m_object_table.Count()));
    for (int i = 0; i < model.m_object_table.Count(); ++i) {
        EXPECT_EQ(peer["objects"][size_t(i)]["type"].get<int>(), PeerType(model.m_object_table[i].m_object))
            << i;
        EXPECT_EQ(peer["objects"][size_t(i)]["layer"].get<int>(),
                  model.m_object_table[i].m_attributes.m_layer_index)
            << i;
    }
    // The peer is expected to report at least one layer, so a model with no layer table entries is
    // matched against one.
    ASSERT_EQ(peer["layers"].size(), size_t(std::max(1, model.m_layer_table.Count())));
}

// A legacy curve record holding one line from a to b.
Bytes LineCurve(const ON_3dPoint& a, const ON_3dPoint& b)
{
    // Order 2, knots 0 and 1, two CVs: the smallest spline that Spline builds.
    return Curve({Spline(2, {0.0, 1.0}, {a, b}, 0)});
}

// A legacy trim: its flags (bit 0: own edge), its 2-D line and, with an edge, its 3-D line.
Bytes Trim(const ON_3dPoint& uv0, const ON_3dPoint& uv1, const ON_3dPoint& p0, const ON_3dPoint& p1)
{
    // A flags byte of 1 sets bit 0, so the trim owns an edge and carries both lines. Three zero
    // int32s and two doubles of 0.001 complete the own bytes.
    const Bytes own = Bytes() << uint8_t(1) << int32_t(0) << int32_t(0) << int32_t(0) << 0.001 << 0.001;
    // The 2-D line comes before the 3-D line in the nested bytes.
    return Chunk(0x00010006u, Stuff(0x00010106u, own, LineCurve(uv0, uv1) << LineCurve(p0, p1)));
}

// A unit square face on z = 0 with one outer loop of four trims.
Bytes SquareFace()
{
    Bytes surface;
    // The four CVs below are ordered so that the point at (1, 1) is (1, 1, 0), which the brep test
    // checks.
    surface << int8_t(3) << int8_t(0) << int8_t(1) << int8_t(1) << uint16_t(1) << uint16_t(1) << int8_t(0)
            << int8_t(0) << int32_t(0);
    for (int k = 0; k < 6; ++k)
        surface << 0.0;
    surface << 0.0 << 1.0 << 0.0 << 1.0; // knots in u and v
    for (const ON_3dPoint& p :
         {ON_3dPoint(0, 0, 0), ON_3dPoint(0, 1, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 0)})
        surface << p.x << p.y << p.z;
    // The uv corners run counterclockwise around the unit square. Trim i goes from corner i to
    // corner (i + 1) % 4, so trim 3 closes the loop back at (0, 0).
    const ON_3dPoint uv[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    Bytes trims;
    for (int i = 0; i < 4; ++i)
        trims << Trim(uv[i], uv[(i + 1) % 4], uv[i], uv[(i + 1) % 4]);
    const Bytes loop =
        Stuff(0x00010105u, Bytes() << int32_t(4) << int32_t(0) << 0.0 << 0.0 << 1.0 << 1.0, trims);
    // The face's own bytes, with 48 zero bytes in the place of six doubles.
    const Bytes own = Bytes() << int32_t(0) << int32_t(0) << int32_t(3) << std::string(48, '\0')
                              << int32_t(0);
    // The surface and the loop nest inside the face's stuff chunk, surface first.
    const Bytes nested = Chunk(0x00010007u, Stuff(0x00010107u, surface)) << Chunk(0x00010005u, loop);
    // The Short in front of the stuff chunk is the same one that puts the point on layer 1 in the
    // next test; here its value is 0.
    return Chunk(0x00010004u, Bytes() << Short(0xA0000001u, 0) << Stuff(0x00010104u, own, nested));
}

} // namespace

TEST(ArchiveVersion1, RecordsOfTheFirstWriters)
{
    // A freshly made id, so the check against a.m_uuid proves the id chunk was read and not
    // generated.
    ON_UUID id;
    ON_CreateUuid(id);
    // Two layer records. Walls has two short records, which the test reads back as its colour and
    // as hidden; Doors has one, read back as locked.
    const Bytes layers =
        Chunk(0x00400010u, Chunk(0x00400011u, Text("Walls"))
                               << Short(0x80400001u, 0x0000FF) << Short(0x80400033u, 1) << end_mark)
        << Chunk(0x00400010u, Chunk(0x00400011u, Text("Doors")) << Short(0x80400033u, 2) << end_mark);
    // Units and tolerances, then a short record; from these the test expects millimetres, an angle
    // tolerance of 0.03 and current layer 1.
    const Bytes settings = Chunk(0x02000010u, Bytes() << int32_t(1) << int32_t(2) << 0.01 << 0.02 << 0.03)
                           << Short(0x80400025u, 1);
    // A point with an id, a layer, a display colour, a name and a material colour with shine 50.
    const Bytes point =
        Chunk(0x00100001u, Bytes() << 1.0 << 2.0 << 3.0 << IdChunk(id) << Short(0xA0000001u, 1)
                                   << Short(0x80400006u, 0x00FF8000u) << Chunk(0x02000001u, Text("corner"))
                                   << Short(0x80400001u, 0x320000FFu) << end_mark);
    // The two int32s are the lengths of what follows: 13 for "RhAnnotateDot" and 2 for the text
    // "A" with its NUL, which the read drops.
    const Bytes dot_data = Bytes() << int32_t(13) << int32_t(2) << std::string("RhAnnotateDot")
                                   << std::string("A\0", 2);
    const Bytes dot =
        Chunk(0x00100001u, Bytes() << 4.0 << 5.0 << 6.0 << Chunk(0x40000001u, dot_data) << end_mark);
    // 15 is the length of "RhAnnotateArrow" and 24 the size of the three doubles after it, which
    // become the arrow's head (1, 0, 0).
    const Bytes arrow_data = Bytes() << int32_t(15) << int32_t(24) << std::string("RhAnnotateArrow") << 1.0
                                     << 0.0 << 0.0;
    const Bytes arrow =
        Chunk(0x00100001u, Bytes() << 0.0 << 0.0 << 0.0 << Chunk(0x40000001u, arrow_data) << end_mark);
    // A line, then a cubic whose clamped end knots are stored once, then the two as one curve.
    const Bytes line = Spline(2, {5.0, 1.0}, {{0, 0, 0}, {1, 0, 0}}, 0);
    // An order 4 spline with four CVs stores only the two distinct knots {0, 2}; the reader
    // expands them to the six checked below, 0, 0, 0, 2, 2, 2.
    const Bytes cubic = Spline(4, {0.0, 2.0}, {{1, 0, 0}, {2, 1, 0}, {3, 1, 0}, {4, 0, 0}}, 3);
    // A mesh: two vertices at the ends of its box, one triangle, normals.
    const Bytes mesh_data =
        Bytes() << int32_t(3) << int32_t(1) << int32_t(1) << int32_t(0) << 0.0 << 0.0 << 0.0 << 2.0 << 4.0
                << 6.0 << uint16_t(0) << uint16_t(0) << uint16_t(0) << uint16_t(65535) << uint16_t(65535)
                << uint16_t(65535) << uint16_t(65535) << uint16_t(0) << uint16_t(0) << uint16_t(0)
                << uint16_t(1) << uint16_t(2) << uint16_t(2) << int8_t(0) << int8_t(0) << int8_t(127)
                << int8_t(0) << int8_t(0) << int8_t(127) << int8_t(0) << int8_t(0) << int8_t(-127);
    // In mesh_data, coordinates are 16-bit steps across the box: 0 gives the box minimum and 65535
    // the maximum, so vertex 1 becomes (2, 4, 6). The face 0, 1, 2, 2 repeats its last index to
    // form a triangle, and normals scale 127 to 1, so -127 gives z = -1.
    const Bytes mesh = Chunk(0x00100015u, Chunk(0x00100017u, mesh_data) << Short(0xA0000001u, 0) << end_mark);
    const std::string bytes = Archive(Bytes() << layers << settings << point << dot << arrow << Curve({line})
                                              << Curve({cubic}) << Curve({line, cubic}) << mesh);

    ONX_Model model;
    ASSERT_TRUE(ReadBytes(model, bytes));
    EXPECT_EQ(0, model.m_crc_error_count);
    ASSERT_EQ(2, model.m_layer_table.Count());
    EXPECT_STREQ(L"Walls", model.m_layer_table[0].LayerName());
    EXPECT_EQ(unsigned(ON_Color(255, 0, 0)), unsigned(model.m_layer_table[0].Color()));
    EXPECT_FALSE(model.m_layer_table[0].IsVisible());
    EXPECT_TRUE(model.m_layer_table[1].IsVisible());
    EXPECT_TRUE(model.m_layer_table[1].IsLocked());
    EXPECT_EQ(1, model.m_settings.m_current_layer_index);
    EXPECT_EQ(ON::millimeters, model.m_settings.m_ModelUnitsAndTolerances.m_unit_system);
    EXPECT_EQ(0.03, model.m_settings.m_ModelUnitsAndTolerances.m_angle_tolerance);

    // Seven objects come from seven records; the layer and settings records add none.
    ASSERT_EQ(7, model.m_object_table.Count());
    const ON_3dmObjectAttributes& a = model.m_object_table[0].m_attributes;
    EXPECT_EQ(ON_3dPoint(1, 2, 3), ON_Point::Cast(model.m_object_table[0].m_object)->point);
    EXPECT_EQ(id, a.m_uuid);
    EXPECT_EQ(1, a.m_layer_index);
    EXPECT_EQ(unsigned(ON_Color(0, 0x80, 0xFF)), unsigned(a.m_color));
    EXPECT_EQ(ON_wString(L"corner"), a.m_name);
    // The point's material colour creates a material of its own, which the object then refers to
    // as index 0.
    ASSERT_EQ(1, model.m_material_table.Count());
    EXPECT_EQ(0, a.m_material_index);
    EXPECT_EQ(unsigned(ON_Color(255, 0, 0)), unsigned(model.m_material_table[0].m_diffuse));
    EXPECT_DOUBLE_EQ(0.5 * ON_Material::MaxShine, model.m_material_table[0].m_shine);

    const auto* dot_object = ON_AnnotationTextDot::Cast(model.m_object_table[1].m_object);
    ASSERT_NE(nullptr, dot_object);
    EXPECT_EQ(ON_wString(L"A"), dot_object->m_text);
    EXPECT_FALSE(ON_UuidIsNil(model.m_object_table[1].m_attributes.m_uuid)); // ids are made for the rest
    const auto* arrow_object = ON_AnnotationArrow::Cast(model.m_object_table[2].m_object);
    ASSERT_NE(nullptr, arrow_object);
    EXPECT_EQ(ON_3dPoint(1, 0, 0), arrow_object->m_head);

    // The line's knots were stored negated and decreasing.
    const auto* line_curve = ON_LineCurve::Cast(model.m_object_table[3].m_object);
    ASSERT_NE(nullptr, line_curve);
    EXPECT_EQ(ON_Interval(-5.0, -1.0), line_curve->Domain());
    const auto* nurbs = ON_NurbsCurve::Cast(model.m_object_table[4].m_object);
    ASSERT_NE(nullptr, nurbs);
    ASSERT_EQ(6, nurbs->KnotCount());
    const double knots[] = {0, 0, 0, 2, 2, 2};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(knots[k], nurbs->m_knot[k]) << k;
    const auto* poly = ON_PolyCurve::Cast(model.m_object_table[5].m_object);
    ASSERT_NE(nullptr, poly);
    // The line and the cubic in one curve record become one polycurve of two segments.
    EXPECT_EQ(2, poly->Count());

    const ON_Mesh* mesh_object = ON_Mesh::Cast(model.m_object_table[6].m_object);
    ASSERT_NE(nullptr, mesh_object);
    ASSERT_EQ(3, mesh_object->VertexCount());
    EXPECT_EQ(ON_3dPoint(2, 4, 6), ON_3dPoint(mesh_object->m_V[1]));
    EXPECT_EQ(2, mesh_object->m_F[0].vi[3]);
    ASSERT_EQ(3, mesh_object->m_N.Count());
    EXPECT_FLOAT_EQ(-1.0f, mesh_object->m_N[2].z);
    for (int i = 0; i < model.m_object_table.Count(); ++i)
        EXPECT_TRUE(model.m_object_table[i].m_object->IsValid()) << i;

    // A changed spline is counted as a CRC error and read on.
    ONX_Model damaged;
    // The same line as in the first curve record, but with the low bit of its CRC flipped.
    ASSERT_TRUE(ReadBytes(damaged, Archive(Curve({Spline(2, {0.0, 1.0}, {{0, 0, 0}, {1, 0, 0}}, 0, true)}))));
    EXPECT_EQ(1, damaged.m_crc_error_count);
    EXPECT_EQ(1, damaged.m_object_table.Count());
    KOR_REQUIRE_SHARED(); // the rest compares with the independent reader
    ExpectPeerReadsTheSame(bytes, model);
}

TEST(ArchiveVersion1, DamagedArchivesFailOrDropWhatTheyCannotHold)
{
    const Bytes layer = Chunk(0x00400010u, Chunk(0x00400011u, Text("Default")) << end_mark);
    const Bytes point = Chunk(0x00100001u, Bytes() << 1.0 << 2.0 << 3.0 << Short(0xA0000001u, 0) << end_mark);
    const Bytes curve = Curve({Spline(2, {0.0, 1.0}, {{0, 0, 0}, {1, 0, 0}}, 0)});
    const std::string bytes = Archive(Bytes() << layer << point << curve);
    const size_t records = bytes.size() - layer.s.size() - point.s.size() - curve.s.size();
    // No end mark: a file cut between records reads what it holds; cut inside one, it fails.
    for (size_t n = 0; n < bytes.size(); ++n) {
        ONX_Model model;
        const bool at_boundary =
            n == records || n == records + layer.s.size() || n == records + layer.s.size() + point.s.size();
        // Only the three record starts succeed. n == records gives the header and first chunk with
        // no records; n == bytes.size() is never tried, and any cut inside the header or inside a
        // record must fail.
        EXPECT_EQ(at_boundary, ReadBytes(model, bytes.substr(0, n))) << n;
    }
    // Changed bytes anywhere: read or refused, never a crash.
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::string damaged = bytes;
        // XOR with 0x5A changes the byte at one position per pass. Audit is run on whatever is
        // read, so the damaged content must also survive checking.
        damaged[i] = char(damaged[i] ^ 0x5A);
        ONX_Model model;
        if (ReadBytes(model, damaged))
            model.Audit(false, nullptr, nullptr, nullptr);
    }

    // Counts far beyond what their chunks hold drop the object before anything is allocated.
    Bytes huge_mesh;
    // Two counts of 0x40000000 each; their arrays would need far more bytes than the six doubles
    // that follow in the chunk.
    huge_mesh << int32_t(0x40000000) << int32_t(0x40000000) << int32_t(1) << int32_t(1);
    for (int k = 0; k < 6; ++k)
        huge_mesh << 0.0;
    Bytes huge_spline;
    // Order 100, 65535 CVs and the second byte set to 1, where Spline writes 0 for not rational.
    // No knots, CVs or CRC bytes follow.
    huge_spline << int8_t(3) << int8_t(1) << int8_t(100) << uint16_t(65535) << int8_t(0) << int8_t(0);
    Bytes huge_surface;
    huge_surface << int8_t(3) << int8_t(0) << int8_t(100) << int8_t(100) << uint16_t(65535) << uint16_t(65535)
                 << int8_t(1) << int8_t(1) << int32_t(0);
    Bytes huge_shell;
    // Two counts of 0x7FFFFFFF around six zero doubles.
    huge_shell << int32_t(1) << int32_t(0x7FFFFFFF) << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0
               << int32_t(0x7FFFFFFF);
    // The hostile curve and face records are built with plain Chunk instead of Stuff, so no CRC is
    // involved. All four records must be dropped and only the point after them kept.
    const std::string hostile = Archive(
        Bytes() << Chunk(0x00100015u, Chunk(0x00100017u, huge_mesh) << end_mark)
                << Chunk(0x00010008u,
                         Chunk(0x00010108u, Bytes() << int8_t(3) << int8_t(0) << int16_t(1)
                                                    << std::string(48, '\0')
                                                    << Chunk(0x00010009u, Chunk(0x00010109u, huge_spline))))
                << Chunk(0x00010004u,
                         Chunk(0x00010104u, Bytes() << int32_t(0) << int32_t(0) << int32_t(3)
                                                    << std::string(48, '\0') << int32_t(0)
                                                    << Chunk(0x00010007u, Chunk(0x00010107u, huge_surface))))
                << Chunk(0x00010003u, Chunk(0x00010103u, huge_shell)) << point);
    ONX_Model model;
    ASSERT_TRUE(ReadBytes(model, hostile));
    ASSERT_EQ(1, model.m_object_table.Count());
    EXPECT_NE(nullptr, ON_Point::Cast(model.m_object_table[0].m_object));
}

TEST(ArchiveVersion1, PropertiesOfAGenuineFile)
{
    KOR_REQUIRE_SHARED();
    ONX_Model model;
    ASSERT_TRUE(
        model.Read((kortest::SharedDir() / "corpus/3dm/opennurbs/V1/v1_Flow1.3dm").wstring().c_str()));
    // find returning 0 means the notes begin with that text.
    EXPECT_EQ(0u, model.m_properties.m_Notes.m_notes.ToUtf8().find("Using the Flow command"));
    EXPECT_FALSE(model.m_properties.m_RevisionHistory.m_sCreatedBy.IsEmpty());
    EXPECT_GE(model.m_properties.m_RevisionHistory.m_revision_count, 1);
    EXPECT_EQ(ON::no_unit_system, model.m_settings.m_ModelUnitsAndTolerances.m_unit_system);
}

TEST(ArchiveVersion1, TrimmedSurfacesBecomeBrepsWithTheirTopology)
{
    ONX_Model model;
    const std::string bytes = Archive(SquareFace());
    ASSERT_TRUE(ReadBytes(model, bytes));
    ASSERT_EQ(1, model.m_object_table.Count());
    const ON_Brep* brep = ON_Brep::Cast(model.m_object_table[0].m_object);
    ASSERT_NE(nullptr, brep);
    EXPECT_TRUE(brep->IsValid());
    EXPECT_EQ(1, brep->m_F.Count());
    EXPECT_EQ(4, brep->m_E.Count());
    EXPECT_EQ(4, brep->m_V.Count()); // each corner shared by two edges
    ASSERT_EQ(4, brep->m_T.Count());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ON_BrepTrim::boundary, brep->m_T[i].m_type);
    EXPECT_EQ(ON_BrepLoop::outer, brep->m_L[0].m_type);
    EXPECT_EQ(ON_3dPoint(1, 1, 0), brep->m_S[0]->PointAt(1, 1));
    KOR_REQUIRE_SHARED(); // the rest compares with the independent reader
    ExpectPeerReadsTheSame(bytes, model);
}

namespace {

// An annotation record: record version, kind, the plane (origin, x, y axes), the rest, attributes.
Bytes Annotation(uint32_t typecode, int32_t version, int32_t kind, const Bytes& rest)
{
    // The plane has origin (1, 2, 0), x axis (1, 0, 0) and y axis (0, 1, 0); the text test reads
    // the origin back. The record ends with layer 0 and the end mark.
    Bytes b;
    b << version << kind << 1.0 << 2.0 << 0.0 << 1.0 << 0.0 << 0.0 << 0.0 << 1.0 << 0.0 << rest;
    return Chunk(typecode, b << Short(0xA0000001u, 0) << end_mark);
}

Bytes Points(int count)
{
    Bytes b;
    // Point i is (i, 2i, 0), so Points(3) ends at (2, 4, 0), which the leader check reads as the
    // 2-D point (2, 4).
    for (int i = 0; i < count; ++i)
        b << double(i) << double(2 * i) << 0.0;
    return b;
}

} // namespace

TEST(ArchiveVersion1, AnnotationOfTheFirstWriters)
{
    // The shared tail of the three dimension records: two texts and three int32s. The linear
    // dimension reads "12.5" as its user text and is expected to have user-positioned text.
    const Bytes texts = Text("12.5") << Text("<>") << int32_t(1) << int32_t(0) << int32_t(0);
    // The version 1 text record has two more doubles after the height than version 2. The third
    // text is empty and is dropped, so the table runs text, text, leader, linear, angular, radial.
    // The angular record starts with angle 0.5 and radius 3, then four zero doubles and five
    // points.
    const std::string bytes = Archive(
        Bytes() << Annotation(0x00200004u, 2, 1,
                              Text("Hi") << int32_t(0) << int32_t(0) << Text("Arial") << int32_t(700) << 2.5)
                << Annotation(0x00200004u, 1, 1,
                              Text("Old") << int32_t(0) << int32_t(0) << Text("Arial") << int32_t(400) << 1.0
                                          << 0.0 << 0.0)
                << Annotation(0x00200004u, 2, 1,
                              Text("") << int32_t(0) << int32_t(0) << Text("Arial") << int32_t(400) << 1.0)
                << Annotation(0x00200005u, 1, 9,
                              Bytes() << int32_t(0) << int32_t(0) << int32_t(3) << Points(3))
                << Annotation(0x00200006u, 1, 2, Points(11) << texts)
                << Annotation(0x00200007u, 1, 6,
                              Bytes() << 0.5 << 3.0 << 0.0 << 0.0 << 0.0 << 0.0 << Points(5) << texts)
                << Annotation(0x00200008u, 1, 7, Points(5) << texts));
    ONX_Model model;
    ASSERT_TRUE(ReadBytes(model, bytes));
    // The text block without text is dropped.
    ASSERT_EQ(6, model.m_object_table.Count());
    const auto* text = ON_TextEntity::Cast(model.m_object_table[0].m_object);
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(ON_wString(L"Hi"), text->m_usertext);
    EXPECT_EQ(ON_wString(L"Arial"), text->m_facename);
    EXPECT_EQ(700, text->m_fontweight);
    EXPECT_EQ(2.5, text->m_height);
    EXPECT_EQ(ON_3dPoint(1, 2, 0), text->m_plane.origin);
    EXPECT_EQ(ON_wString(L"Old"), ON_TextEntity::Cast(model.m_object_table[1].m_object)->m_usertext);
    const auto* leader = ON_Leader::Cast(model.m_object_table[2].m_object);
    ASSERT_NE(nullptr, leader);
    ASSERT_EQ(3, leader->m_points.Count());
    EXPECT_EQ(ON_2dPoint(2, 4), leader->m_points[2]);
    const auto* linear = ON_LinearDimension::Cast(model.m_object_table[3].m_object);
    ASSERT_NE(nullptr, linear);
    EXPECT_EQ(ON::dtDimLinear, linear->m_type);
    EXPECT_EQ(11, linear->m_points.Count());
    EXPECT_EQ(ON_wString(L"12.5"), linear->m_usertext);
    EXPECT_TRUE(linear->m_userpositionedtext);
    const auto* angular = ON_AngularDimension::Cast(model.m_object_table[4].m_object);
    ASSERT_NE(nullptr, angular);
    EXPECT_EQ(0.5, angular->m_angle);
    EXPECT_EQ(3.0, angular->m_radius);
    const auto* radial = ON_RadialDimension::Cast(model.m_object_table[5].m_object);
    ASSERT_NE(nullptr, radial);
    EXPECT_EQ(ON::dtDimDiameter, radial->m_type);
    for (int i = 0; i < model.m_object_table.Count(); ++i)
        EXPECT_TRUE(model.m_object_table[i].m_object->IsValid()) << i;
    KOR_REQUIRE_SHARED(); // the rest compares with the independent reader
    ExpectPeerReadsTheSame(bytes, model);
}
