// The 3DM read process: files of versions 1 to 4 written by other programs,
// the one-read-at-a-time rule, index checks and the getters' copies.
#include "Kor3DMFixture.h"

#include <functional>

namespace {

using Kor3DMRead = Kor3DMTest;

TEST_F(Kor3DMRead, ReadsTheIndependentSampleOfEachVersion)
{
    KOR_REQUIRE_SHARED();
    struct Case
    {
        int version;
        int objects; // version 2 keeps a point cloud as single points
    };
    // Cases are copied by value; for each version the same sample file is opened twice, once with
    // the count overload and once without.
    for (const Case c : {Case{2, 12}, Case{3, 10}, Case{4, 10}}) {
        SCOPED_TRACE(c.version);
        ON_3dmProperties properties;
        int count = -1;
        ASSERT_EQ(1, Kor3DM::ReadStart(Sample(c.version), properties, count));
        // The count handed back by ReadStart must equal ReadGetObjectTableSize() while the read
        // stays open.
        EXPECT_EQ(c.objects, count);
        EXPECT_EQ(c.objects, Kor3DM::ReadGetObjectTableSize());

        ON_ClassArray<ON_Layer> layers;
        Kor3DM::ReadGetLayerTable(layers);
        ASSERT_EQ(4, layers.Count());
        EXPECT_STREQ(L"Curves", layers[1].LayerName());
        EXPECT_EQ(4, Kor3DM::ReadGetLayerTableSize());

        // The mesh comes first, with its attributes, and can be found again by id.
        ASSERT_EQ(CString(L"ON_Mesh"), Kor3DM::ReadGetObjectClassName(0));
        ON_Mesh mesh;
        ON_3dmObjectAttributes attributes;
        ASSERT_EQ(1, Kor3DM::ReadGetMesh(0, mesh, attributes));
        EXPECT_EQ(5, mesh.VertexCount());
        EXPECT_EQ(2, mesh.FaceCount());
        EXPECT_EQ(0, attributes.m_layer_index);
        EXPECT_STREQ(L"mesh", attributes.m_name);
        // The uuid taken from the mesh's attributes maps back to index 0, the mesh's slot in the
        // object table.
        EXPECT_EQ(0, Kor3DM::ReadGetObjectIndex(attributes.m_uuid));
        // The one-argument ReadGetMesh returns a mesh by value, with the same 5 vertices as the
        // two-argument form.
        EXPECT_EQ(5, Kor3DM::ReadGetMesh(0).VertexCount());

        // ReadEnd must come before the second ReadStart, which would otherwise be refused as a
        // second active read; both reads must report the same revision count.
        ON_3dmProperties again;
        Kor3DM::ReadEnd();
        ASSERT_EQ(1, Kor3DM::ReadStart(Sample(c.version), again));
        EXPECT_EQ(properties.m_RevisionHistory.m_revision_count, again.m_RevisionHistory.m_revision_count);
        Kor3DM::ReadEnd();
    }
}

// Every file in V2, V3 and V4 must open, and more than 50 files in all keeps a near-empty corpus
// from passing.
TEST_F(Kor3DMRead, ReadsTheCorpusOfVersionsTwoToFour)
{
    KOR_REQUIRE_SHARED();
    const std::filesystem::path corpus = kortest::SharedDir() / "corpus" / "3dm" / "opennurbs";
    int files = 0;
    for (const char* folder : {"V2", "V3", "V4"})
        for (const auto& entry : std::filesystem::directory_iterator(corpus / folder)) {
            SCOPED_TRACE(entry.path().string());
            ON_3dmProperties properties;
            EXPECT_EQ(1, Kor3DM::ReadStart(CString(entry.path().wstring().c_str()), properties));
            Kor3DM::ReadEnd();
            ++files;
        }
    EXPECT_GT(files, 50);

    // Object and layer counts as an independent reader gives them.
    struct Case
    {
        const char* file;
        int objects;
        int layers;
    };
    // A layers value of -1 skips the layer check for that file while still checking its object
    // count.
    const Case cases[] = {
        {"V2/v2_my_curves.3dm", 4, 3},
        {"V3/v3_my_points.3dm", 3, 3},
        {"V3/v3_Soccer.3dm", 1369, -1}, // the two lights are not objects of the table
        {"V4/v4_Gear.3dm", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ON_3dmProperties properties;
        int count = -1;
        ASSERT_EQ(1, Kor3DM::ReadStart(CString((corpus / c.file).wstring().c_str()), properties, count));
        EXPECT_EQ(c.objects, count);
        if (c.layers >= 0) {
            EXPECT_EQ(c.layers, Kor3DM::ReadGetLayerTableSize());
        }
        Kor3DM::ReadEnd();
    }
}

// The bitmap table hands out what the file holds: here one embedded bitmap file and its name.
TEST_F(Kor3DMRead, BitmapsOfAGenuineFile)
{
    KOR_REQUIRE_SHARED();
    const auto path = kortest::SharedDir() / "corpus" / "3dm" / "opennurbs" / "V4" / "v4_example_file.3dm";
    ON_3dmProperties properties;
    ASSERT_EQ(1, Kor3DM::ReadStart(CString(path.wstring().c_str()), properties));
    ASSERT_EQ(1, Kor3DM::ReadGetBitmapTableSize());
    ON_SimpleArray<ON_Bitmap*> bitmaps;
    Kor3DM::ReadGetBitmapTable(bitmaps);
    ASSERT_EQ(1, bitmaps.Count());
    // The table holds pointers, and entry 0 is the very pointer ReadGetBitmap(0) returns, so both
    // refer to the open model.
    EXPECT_EQ(Kor3DM::ReadGetBitmap(0), bitmaps[0]);
    // The bitmap must be an embedded one, and its stored file name is compared exactly as the file
    // holds it.
    ASSERT_NE(nullptr, ON_EmbeddedBitmap::Cast(bitmaps[0]));
    EXPECT_STREQ(L"C:\\Documents and Settings\\dalelear\\My Documents\\My Pictures\\Textures\\AtoZ.bmp",
                 Kor3DM::ReadGetBitmap(0)->m_bitmap_filename);
    Kor3DM::ReadEnd();
}

// A second ReadStart while one read is open returns 0 and shows one message box, but writes no
// error text, leaves the count alone and keeps the open read working.
TEST_F(Kor3DMRead, OneReadAtATime)
{
    KOR_REQUIRE_SHARED();
    ON_3dmProperties properties;
    int count = 0;
    ASSERT_EQ(1, Kor3DM::ReadStart(Sample(4), properties, count));
    // The marker text lets the check below show that the refused call did not touch the error
    // text.
    Kor3DM::SetError(L"before");
    EXPECT_EQ(0, Kor3DM::ReadStart(Sample(3), properties, count));
    EXPECT_EQ(std::vector<CString>{L"Kor3DM::ReadStart(): A read is already active"}, Boxes());
    EXPECT_EQ(CString(L"before"), Kor3DM::GetError());
    // The count still holds the 10 from the first read, as the refused call did not overwrite it.
    EXPECT_EQ(10, count);
    // The first read is still open and usable.
    EXPECT_EQ(10, Kor3DM::ReadGetObjectTableSize());
    EXPECT_EQ(1, Kor3DM::ReadEnd());
    // Once ReadEnd has returned 1, a read of another file can start.
    EXPECT_EQ(1, Kor3DM::ReadStart(Sample(3), properties, count));
}

// A missing file, a file that is not a readable 3DM and an empty path each fail with the same
// error text and no message box.
TEST_F(Kor3DMRead, FilesThatCannotBeRead)
{
    KOR_REQUIRE_SHARED();
    kortest::WriteFile(m_dir / "text.3dm", "3D Geometry File Format        4 but nothing else");
    for (const CString& path : {Path("missing.3dm"), Path("text.3dm"), Path("")}) {
        ON_3dmProperties properties;
        // The note is set so the test can show that a failed ReadStart leaves the caller's
        // properties unchanged.
        properties.m_Notes.m_notes = L"kept";
        Kor3DM::SetError(L"");
        EXPECT_EQ(0, Kor3DM::ReadStart(path, properties));
        EXPECT_EQ(CString(L"Unable to read file"), Kor3DM::GetError());
        EXPECT_STREQ(L"kept", properties.m_Notes.m_notes);
        // No read process stays open.
        EXPECT_EQ(1, Kor3DM::ReadStart(Sample(4), properties));
        Kor3DM::ReadEnd();
    }
    // Unlike a refused second read, unreadable files put up no box.
    EXPECT_TRUE(Boxes().empty());
}

// Each checked getter returns 0 and sets its own message for -1 and for an index equal to the
// table size, and returns 1 for index 0 when its table has entries.
TEST_F(Kor3DMRead, IndexChecksAndTheirMessages)
{
    KOR_REQUIRE_SHARED();
    // Outside a read process every table is empty.
    EXPECT_EQ(1, Kor3DM::ReadEnd());
    EXPECT_EQ(0, Kor3DM::ReadGetObjectTableSize());
    ON_Layer layer;
    // With no read open the layer table is empty, so index 0 is out of range and gets the layer
    // message.
    EXPECT_EQ(0, Kor3DM::ReadGetLayer(0, layer));
    EXPECT_EQ(CString(L"Invalid layer index"), Kor3DM::GetError());

    ON_3dmProperties properties;
    ASSERT_EQ(1, Kor3DM::ReadStart(Sample(4), properties));
    ON_DimStyle style;
    ON_Font font;
    ON_Group group;
    ON_InstanceDefinition definition;
    ON_Material material;
    ON_3dmObjectAttributes attributes;
    ON_Mesh mesh;
    struct Case
    {
        const char* name;
        std::function<int(int)> call;
        int count;
        const wchar_t* message;
    };
    // The sizes are taken once here while the sample is open; the lambdas capture the locals by
    // reference, so a successful call leaves its data in them.
    const Case cases[] = {
        {"dim style", [&](int i) { return Kor3DM::ReadGetDimStyle(i, style); },
         Kor3DM::ReadGetDimStyleTableSize(), L"Invalid dim style index"},
        {"font", [&](int i) { return Kor3DM::ReadGetFont(i, font); }, Kor3DM::ReadGetFontTableSize(),
         L"Invalid font index"},
        {"group", [&](int i) { return Kor3DM::ReadGetGroup(i, group); }, Kor3DM::ReadGetGroupTableSize(),
         L"Invalid group index"},
        {"definition", [&](int i) { return Kor3DM::ReadGetInstanceDefinition(i, definition); },
         Kor3DM::ReadGetInstanceDefinitionTableSize(), L"Invalid instance definition index"},
        {"layer", [&](int i) { return Kor3DM::ReadGetLayer(i, layer); }, Kor3DM::ReadGetLayerTableSize(),
         L"Invalid layer index"},
        {"material", [&](int i) { return Kor3DM::ReadGetMaterial(i, material); },
         Kor3DM::ReadGetMaterialTableSize(), L"Invalid material index"},
        {"attributes", [&](int i) { return Kor3DM::ReadGetObjectAttributes(i, attributes); },
         Kor3DM::ReadGetObjectTableSize(), L"Invalid object index"},
        {"mesh", [&](int i) { return Kor3DM::ReadGetMesh(i, mesh, attributes); },
         Kor3DM::ReadGetObjectTableSize(), L"Invalid object index"},
    };
    // The name is set before the loop so that only the successful ReadGetLayer(0, layer) can
    // change it, here to "Mesh".
    layer.SetLayerName(L"untouched");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // -1 and count are the nearest indices on either side outside [0, count).
        for (int index : {-1, c.count}) {
            // The error is cleared first, so the text read after each failed call must come from
            // that call.
            Kor3DM::SetError(L"");
            EXPECT_EQ(0, c.call(index));
            EXPECT_EQ(CString(c.message), Kor3DM::GetError());
        }
        if (c.count > 0) {
            EXPECT_EQ(1, c.call(0));
        }
    }
    EXPECT_STREQ(L"Mesh", layer.LayerName());
}

// The calls that take an index on trust never read outside the tables, and
// no object is read as a class that it is not.
TEST_F(Kor3DMRead, UncheckedCallsStayInsideTheModel)
{
    KOR_REQUIRE_SHARED();
    ON_3dmProperties properties;
    ASSERT_EQ(1, Kor3DM::ReadStart(Sample(4), properties));
    const int count = Kor3DM::ReadGetObjectTableSize();
    // Indices below, at and far past the table end; each unchecked getter must give null, an empty
    // class name or an empty mesh rather than touching memory outside the table.
    for (int index : {-1, count, 1000000}) {
        EXPECT_EQ(nullptr, Kor3DM::ReadGetObject(index));
        EXPECT_EQ(nullptr, Kor3DM::ReadGetBitmap(index));
        EXPECT_TRUE(Kor3DM::ReadGetObjectClassName(index).IsEmpty());
        EXPECT_EQ(0, Kor3DM::ReadGetMesh(index).VertexCount());
    }
    // A null object gives an empty class name.
    EXPECT_TRUE(Kor3DM::GetObjectClassName(nullptr).IsEmpty());

    ON_Brep brep;
    ON_3dmObjectAttributes attributes;
    attributes.m_name = L"untouched";
    // Reading a mesh as a brep returns 0 and leaves the attributes as they were, and the
    // one-argument form gives a brep with no faces.
    EXPECT_EQ(0, Kor3DM::ReadGetBrep(0, brep, attributes)); // object 0 is a mesh
    EXPECT_STREQ(L"untouched", attributes.m_name);
    EXPECT_EQ(0, Kor3DM::ReadGetBrep(0).m_F.Count());
}

// The layer table and the mesh are copies that stay valid after ReadEnd, while ReadGetObject
// points into the open model and returns null once the read has ended.
TEST_F(Kor3DMRead, CopiesOutliveTheRead)
{
    KOR_REQUIRE_SHARED();
    ON_3dmProperties properties;
    ASSERT_EQ(1, Kor3DM::ReadStart(Sample(4), properties));
    ON_ClassArray<ON_Layer> layers;
    Kor3DM::ReadGetLayerTable(layers);
    const ON_Mesh mesh = Kor3DM::ReadGetMesh(0);
    ASSERT_NE(nullptr, Kor3DM::ReadGetObject(0));
    Kor3DM::ReadEnd();
    EXPECT_EQ(nullptr, Kor3DM::ReadGetObject(0));
    EXPECT_EQ(4, layers.Count());
    EXPECT_STREQ(L"Points", layers[3].LayerName());
    EXPECT_EQ(5, mesh.VertexCount());
}

} // namespace

// Each V1 file is copied layer by layer and object by object into a write process, saved as
// version 4, and compared with the independent reader's summary of the source.
TEST_F(Kor3DMRead, VersionOneFilesRoundTripIntoVersionFour)
{
    KOR_REQUIRE_SHARED();
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(kortest::SharedDir() / "corpus" / "3dm" / "opennurbs" / "V1")) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        const CString source(entry.path().wstring().c_str());
        ON_3dmProperties properties;
        int count = 0;
        ASSERT_EQ(1, Kor3DM::ReadStart(source, properties, count));
        // Read and write processes are separate, so a write can be open while a read is.
        ASSERT_EQ(1, Kor3DM::WriteStart());
        ON_ClassArray<ON_Layer> layers;
        Kor3DM::ReadGetLayerTable(layers);
        for (int i = 0; i < layers.Count(); ++i) {
            int position = -1;
            // The layer colour is masked to its low three bytes, dropping the top byte, before it
            // is passed on as the write colour.
            ASSERT_EQ(1, Kor3DM::WriteLayer(CString(layers[i].LayerName()),
                                            unsigned(layers[i].Color()) & 0xFFFFFFu, position));
        }
        for (int i = 0; i < count; ++i) {
            ON_3dmObjectAttributes attributes;
            ASSERT_EQ(1, Kor3DM::ReadGetObjectAttributes(i, attributes));
            // ReadGetObject points into the open model, so every object is written before ReadEnd.
            ASSERT_EQ(1, Kor3DM::WriteObject(Kor3DM::ReadGetObject(i), &attributes));
        }
        Kor3DM::ReadEnd();
        const CString copy = Path("copy.3dm");
        // The properties read from the source are written into the copy.
        ASSERT_EQ(1, Kor3DM::WriteEnd(copy, 4, &properties));

        // The independent reader finds the same objects (lights are not kept) and layers.
        const kortest::CommandResult original = kortest::RunChecker("check_3dm.js", entry.path());
        ASSERT_EQ(0, original.exitCode) << original.err;
        nlohmann::json expected = nlohmann::json::parse(original.out);
        expected["objects_by_type"].erase("Light");
        const nlohmann::json written = Check(copy);
        // The copy's summary must report archive version 4, whatever version the source had.
        EXPECT_EQ(4, written["archive_version"]);
        EXPECT_EQ(expected["objects_by_type"], written["objects_by_type"]);
        EXPECT_EQ(expected["layers"], written["layers"]);
        EXPECT_EQ(expected["brep_faces"], written["brep_faces"]);
        EXPECT_EQ(expected["mesh"], written["mesh"]);
    }
    // Exactly 25 files are expected, so a file missing from the corpus fails the test.
    EXPECT_EQ(25, files);
}
