#include "ArchiveSampleModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include <zlib.h>

// Damaged and hostile archives: the reader fails cleanly or reads on, never
// crashes, hangs or allocates what the file cannot hold.
namespace {

std::string SampleFile(int version)
{
    ONX_Model model;
    archivetest::FillSampleModel(model);
    model.Polish();
    return model.WriteToBuffer(version);
}

bool ReadBytes(ONX_Model& model, const std::string& bytes)
{
    return model.Read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

void AppendInt(std::string& s, uint32_t value)
{
    s.append(reinterpret_cast<const char*>(&value), 4);
}

// Header and start section of a version 4 archive.
std::string ArchiveStart()
{
    std::string s = "3D Geometry File Format        4";
    AppendInt(s, 0x00000001u);
    AppendInt(s, 1);
    s += '\0';
    return s;
}

// The class wrapper of a poly curve whose one segment is a poly curve, depth
// levels deep. Built outside in: the headers of every level, then the tails.
// CRCs are left 0 (readers count the mismatch and read on).
std::string NestedPolyCurve(int depth)
{
    const ON_UUID id = ON_PolyCurve::m_ON_PolyCurve_class_id.Uuid();
    std::string data(1, '\x10'); // version 1.0, one segment, reserved, box, parameters 0 and 1
    AppendInt(data, 1);
    data.append(8 + 48, '\0');
    AppendInt(data, 2);
    const double t[2] = {0.0, 1.0};
    data.append(reinterpret_cast<const char*>(t), sizeof t);
    const size_t uuid_chunk = 8 + 16 + 4, tail = 4 + 8;
    std::string s;
    for (int level = 0; level < depth; ++level) {
        const size_t inner = size_t(depth - 1 - level); // levels below this one
        const size_t level_size = 8 + uuid_chunk + 8 + data.size() + tail;
        AppendInt(s, 0x00027FFAu);
        AppendInt(s, uint32_t(level_size - 8 + inner * level_size));
        AppendInt(s, 0x0002FFFBu);
        AppendInt(s, 20);
        s.append(reinterpret_cast<const char*>(&id), 16);
        AppendInt(s, 0);
        AppendInt(s, 0x0002FFFCu);
        AppendInt(s, uint32_t(data.size() + 4 + inner * level_size));
        s += data;
    }
    for (int level = 0; level < depth; ++level) {
        AppendInt(s, 0); // CRC of the data chunk
        AppendInt(s, 0x80027FFFu);
        AppendInt(s, 0);
    }
    return s;
}

} // namespace

TEST(ArchiveRobustness, TruncationsFailAndCorruptBytesAreSurvived)
{
    for (int version = 2; version <= 4; ++version) {
        SCOPED_TRACE(version);
        const std::string bytes = SampleFile(version);
        for (size_t n = 0; n < bytes.size(); ++n) {
            ONX_Model model;
            EXPECT_FALSE(ReadBytes(model, bytes.substr(0, n))) << n; // no end mark
        }
        // Bytes sampled throughout (the fuzz target covers the rest).
        const size_t step = version == 4 ? 3 : 7;
        for (size_t i = 0; i < bytes.size(); i += step) {
            std::string damaged = bytes;
            damaged[i] = char(damaged[i] ^ 0xA5);
            ONX_Model model;
            if (ReadBytes(model, damaged))
                model.Audit(false, nullptr, nullptr, nullptr);
        }
    }
}

// A byte changed inside a compressed vertex buffer, with the deflate stream's
// own checksum and its chunk's CRC made to fit again, so that only the CRC of
// the uncompressed buffer can tell: it counts as an error and the mesh is read.
TEST(ArchiveRobustness, ChangedCompressedMeshBufferCountsAsCrcError)
{
    ONX_Model model;
    auto* mesh = new ON_Mesh(1, 200, false, false);
    // Finite floats of random bits do not compress, so deflate stores them.
    std::mt19937 random(7);
    auto coordinate = [&random] {
        uint32_t bits = random();
        if ((bits & 0x7F800000u) == 0x7F800000u)
            bits ^= 0x00800000u;
        float value;
        std::memcpy(&value, &bits, 4);
        return value;
    };
    for (int i = 0; i < 200; ++i)
        mesh->SetVertex(i, ON_3fPoint(coordinate(), coordinate(), coordinate()));
    mesh->SetTriangle(0, 0, 1, 2);
    archivetest::AddObject(model, mesh);
    model.Polish();
    std::string bytes = model.WriteToBuffer(4);

    std::string vertices(reinterpret_cast<const char*>(mesh->m_V.Array()), 200 * sizeof(ON_3fPoint));
    std::string head;
    AppendInt(head, uint32_t(vertices.size()));
    AppendInt(head,
              uint32_t(crc32(0, reinterpret_cast<const Bytef*>(vertices.data()), uInt(vertices.size()))));
    head += '\1'; // deflated
    const size_t at = bytes.find(head);
    ASSERT_NE(std::string::npos, at);
    uint32_t chunkLength = 0; // after its 4-byte type code; the stream, then the chunk's CRC
    std::memcpy(&chunkLength, &bytes[at + head.size() + 4], 4);
    const size_t stream = at + head.size() + 8, streamSize = chunkLength - 4;
    ASSERT_EQ(0, bytes[stream + 2] & 6) << "a stored deflate block";
    const size_t data = stream + 7; // zlib header, block header, LEN, NLEN
    bytes[data + 100] ^= 0x5A;
    vertices[100] ^= 0x5A;
    const uLong adler = adler32(1, reinterpret_cast<const Bytef*>(vertices.data()), uInt(vertices.size()));
    for (int k = 0; k < 4; ++k)
        bytes[stream + streamSize - 4 + k] = char(adler >> (24 - 8 * k));
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(&bytes[stream]), uInt(streamSize)));
    std::memcpy(&bytes[stream + streamSize], &crc, 4);

    ONX_Model copy;
    ASSERT_TRUE(ReadBytes(copy, bytes));
    EXPECT_EQ(1, copy.m_crc_error_count);
    ASSERT_EQ(1, copy.m_object_table.Count());
    const ON_Mesh* read = ON_Mesh::Cast(copy.m_object_table[0].m_object);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(200, read->VertexCount());
    EXPECT_NE(0, std::memcmp(read->m_V.Array(), mesh->m_V.Array(), vertices.size()));
}

TEST(ArchiveRobustness, ChangedDataIsCountedAsCrcErrorsAndReadOn)
{
    ONX_Model model;
    archivetest::AddObject(model, new ON_Point(1.5, 2.5, 3.5));
    model.Polish();
    std::string bytes = model.WriteToBuffer(3);
    const double y = 2.5;
    const size_t at = bytes.find(std::string(reinterpret_cast<const char*>(&y), 8));
    ASSERT_NE(std::string::npos, at);
    const double changed = 7.0;
    std::memcpy(&bytes[at], &changed, 8);
    ONX_Model copy;
    ASSERT_TRUE(ReadBytes(copy, bytes));
    EXPECT_EQ(1, copy.m_crc_error_count);
    ASSERT_EQ(1, copy.m_object_table.Count());
    EXPECT_EQ(7.0, ON_Point::Cast(copy.m_object_table[0].m_object)->point.y);
}

TEST(ArchiveRobustness, HostileLengthsCountsAndNestingAreRefused)
{
    // A chunk longer than the file.
    std::string long_chunk = ArchiveStart();
    AppendInt(long_chunk, 0x10000013u);
    AppendInt(long_chunk, 0xFFFFFFF0u);
    ONX_Model model;
    EXPECT_FALSE(ReadBytes(model, long_chunk));

    // Poly curves nested in each other far deeper than any genuine file.
    std::string object_record;
    AppendInt(object_record, 0x82000071u); // object type: curve
    AppendInt(object_record, 4);
    object_record += NestedPolyCurve(100000);
    AppendInt(object_record, 0x8200007Fu);
    AppendInt(object_record, 0);
    std::string nested = ArchiveStart();
    AppendInt(nested, 0x10000013u);
    AppendInt(nested, uint32_t(8 + object_record.size() + 4 + 8));
    AppendInt(nested, 0x20008070u);
    AppendInt(nested, uint32_t(object_record.size() + 4));
    nested += object_record;
    AppendInt(nested, 0); // the record's CRC: its body is all chunks
    AppendInt(nested, 0xFFFFFFFFu);
    AppendInt(nested, 0);
    AppendInt(nested, 0x00007FFFu);
    AppendInt(nested, 4);
    AppendInt(nested, uint32_t(nested.size() + 4));
    ASSERT_TRUE(ReadBytes(model, nested));
    EXPECT_EQ(0, model.m_object_table.Count()); // the over-deep curve is dropped

    // A mesh that claims two billion vertices and faces in a few bytes.
    ONX_Model source;
    archivetest::AddObject(source, archivetest::GridMesh(1));
    source.Polish();
    std::string bytes = source.WriteToBuffer(4);
    const char vertex_and_face_count[8] = {4, 0, 0, 0, 1, 0, 0, 0};
    const size_t at = bytes.find(std::string(vertex_and_face_count, 8));
    ASSERT_NE(std::string::npos, at);
    const uint32_t huge[2] = {0x7FFFFFFFu, 0x7FFFFFF0u};
    std::memcpy(&bytes[at], huge, 8);
    ASSERT_TRUE(ReadBytes(model, bytes));
    EXPECT_EQ(0, model.m_object_table.Count()); // the mesh is dropped, the file read on
}
