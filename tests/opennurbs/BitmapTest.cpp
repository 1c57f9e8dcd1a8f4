#include "TestSupport.h"
#include "opennurbs.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// Bitmap records: the file name and, for an embedded file, its size come back; pixels are passed over.
namespace {

// The data of one bitmap record as genuine writers lay it out.
std::string EmbeddedRecord(const wchar_t* fileName, int compressed, const std::string& file)
{
    ON_BinaryArchive archive(4);
    EXPECT_TRUE(archive.Write3dmChunkVersion(1, 0));
    EXPECT_TRUE(archive.WriteString(ON_wString(fileName)));
    EXPECT_TRUE(archive.WriteInt(0)); // CRC of the file
    EXPECT_TRUE(archive.WriteInt(compressed));
    if (compressed) {
        EXPECT_TRUE(archive.WriteCompressedBuffer(file.size(), file.data()));
    } else {
        EXPECT_TRUE(archive.WriteInt(static_cast<unsigned int>(file.size())));
        EXPECT_TRUE(archive.WriteByte(file.size(), file.data()));
    }
    return archive.Buffer();
}

std::string WindowsExRecord(const wchar_t* fileName)
{
    ON_BinaryArchive archive(4);
    EXPECT_TRUE(archive.Write3dmChunkVersion(1, 0));
    EXPECT_TRUE(archive.WriteString(ON_wString(fileName)));
    for (int header : {40, 2, 2}) // header size, width, height; the rest is passed over
        EXPECT_TRUE(archive.WriteInt(header));
    return archive.Buffer();
}

template <class Bitmap> bool ReadRecord(const std::string& bytes, Bitmap& bitmap)
{
    ON_BinaryArchive archive(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return bitmap.Read(archive);
}

} // namespace

TEST(Bitmap, RecordsGiveTheirFileNamesAndSizes)
{
    const std::string file(3000, 'x');
    for (int compressed : {0, 1}) {
        SCOPED_TRACE(compressed);
        ON_EmbeddedBitmap embedded;
        ASSERT_TRUE(ReadRecord(EmbeddedRecord(L"C:\\Textures\\wood.bmp", compressed, file), embedded));
        EXPECT_STREQ(L"C:\\Textures\\wood.bmp", embedded.m_bitmap_filename);
        EXPECT_EQ(file.size(), embedded.m_sizeof_buffer);
        EXPECT_TRUE(embedded.m_bitmap_name.IsEmpty()); // the record holds no name
    }
    ON_WindowsBitmapEx windows;
    ASSERT_TRUE(ReadRecord(WindowsExRecord(L"stone.bmp"), windows));
    EXPECT_STREQ(L"stone.bmp", windows.m_bitmap_filename);

    // Records cut short, or of another major version, are refused.
    const std::string record = EmbeddedRecord(L"wood.bmp", 1, file);
    for (size_t size : {size_t(0), size_t(1), size_t(10), size_t(30)}) {
        ON_EmbeddedBitmap cut;
        EXPECT_FALSE(ReadRecord(record.substr(0, size), cut)) << size;
    }
    std::string version2 = record;
    version2[0] = 0x20;
    ON_EmbeddedBitmap other;
    EXPECT_FALSE(ReadRecord(version2, other));
}

// The bitmap table of a genuine file as the independent reader sees it: one embedded file of the
// same size.
TEST(Bitmap, GenuineFileBitmapTableAsTheIndependentReaderReadsIt)
{
    KOR_REQUIRE_SHARED();
    const auto path = kortest::SharedDir() / "corpus/3dm/opennurbs/V4/v4_example_file.3dm";
    ONX_Model model;
    ASSERT_TRUE(model.Read(path.wstring().c_str()));
    ASSERT_EQ(1, model.m_bitmap_table.Count());
    const auto* embedded = ON_EmbeddedBitmap::Cast(model.m_bitmap_table[0]);
    ASSERT_NE(nullptr, embedded);
    EXPECT_STREQ(L"C:\\Documents and Settings\\dalelear\\My Documents\\My Pictures\\Textures\\AtoZ.bmp",
                 embedded->m_bitmap_filename);

    const std::string script =
        "const fs = require('fs');"
        "require(process.argv[1])().then(rh => {"
        "  const doc = rh.File3dm.fromByteArray(new Uint8Array(fs.readFileSync(process.argv[2])));"
        "  const t = doc.bitmaps(); const sizes = [];"
        "  for (let i = 0; i < t.count; ++i) sizes.push(t.get(i).sizeOfImage);"
        "  console.log(JSON.stringify(sizes)); });";
    const auto rhino = kortest::SharedDir() / "interop/node_modules/rhino3dm";
    const kortest::CommandResult run =
        kortest::RunCommand({"node", "-e", script, rhino.string(), path.string()});
    ASSERT_EQ(0, run.exitCode) << run.err;
    const auto sizes = nlohmann::json::parse(run.out);
    ASSERT_EQ(1u, sizes.size());
    EXPECT_EQ(sizes[0].get<size_t>(), embedded->m_sizeof_buffer);
}
