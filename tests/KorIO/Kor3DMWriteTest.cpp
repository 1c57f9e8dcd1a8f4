// The 3DM write process: layers, objects and instance definitions collected
// and written as one file, checked by our reader and an independent one.
#include "Kor3DMFixture.h"

namespace {

using Kor3DMWrite = Kor3DMTest;

// A second WriteStart fails with an error text and no box; WriteEnd to a missing folder still ends
// the process, so a later WriteStart succeeds.
TEST_F(Kor3DMWrite, OneWriteAtATime)
{
    ASSERT_EQ(1, Kor3DM::WriteStart());
    EXPECT_EQ(0, Kor3DM::WriteStart());
    EXPECT_EQ(CString(L"A 3DM write process is already active"), Kor3DM::GetError());
    EXPECT_TRUE(Boxes().empty());
    // A failed write ends the process all the same.
    EXPECT_EQ(0, Kor3DM::WriteEnd(Path("no-folder/out.3dm"), 4, nullptr));
    EXPECT_EQ(CString(L"Unable to write to 3DM file"), Kor3DM::GetError());
    EXPECT_FALSE(std::filesystem::exists(m_dir / "no-folder"));
    EXPECT_EQ(1, Kor3DM::WriteStart());
}

TEST_F(Kor3DMWrite, Layers)
{
    ASSERT_EQ(1, Kor3DM::WriteStart());
    int position = -1;
    // The first layer goes to position 0, and its colour 0x00332211 is stored as given.
    EXPECT_EQ(1, Kor3DM::WriteLayer(L"Walls", 0x00332211ul, position));
    EXPECT_EQ(0, position);
    EXPECT_EQ(0x00332211ul, Kor3DM::WriteGetLayerColor(0));
    // A known name keeps its colour; names differ by case.
    EXPECT_EQ(1, Kor3DM::WriteLayer(L"Walls", 0x000000FFul, position));
    EXPECT_EQ(0, position);
    EXPECT_EQ(0x00332211ul, Kor3DM::WriteGetLayerColor(0));
    EXPECT_EQ(1, Kor3DM::WriteLayer(L"walls", 0x0000FF00ul, position));
    EXPECT_EQ(1, position);

    // With a second argument of 0 an unknown name gives -1; with 1 the layer is added with the
    // given colour, here at index 2.
    EXPECT_EQ(-1, Kor3DM::WriteGetLayerIndex(L"Roof", 0, 0x00FF0000ul));
    EXPECT_EQ(1, Kor3DM::WriteGetLayerIndex(L"walls", 0, 0));
    EXPECT_EQ(2, Kor3DM::WriteGetLayerIndex(L"Roof", 1, 0x00FF0000ul));
    EXPECT_EQ(0x00FF0000ul, Kor3DM::WriteGetLayerColor(2));
    // Index 3 is past the three layers and gives colour 0.
    EXPECT_EQ(0ul, Kor3DM::WriteGetLayerColor(3)); // outside the table

    const ON_Point point(ON_3dPoint(1, 2, 3));
    // One point gives the model an object; its return value is not checked.
    Kor3DM::WriteObject(&point, nullptr);
    ASSERT_EQ(1, Kor3DM::WriteEnd(Path("layers.3dm"), 4, nullptr));

    // The properties go into a temporary that lives to the end of the statement, since the test
    // does not use them.
    ASSERT_EQ(1, Kor3DM::ReadStart(Path("layers.3dm"), *std::make_unique<ON_3dmProperties>()));
    ON_ClassArray<ON_Layer> layers;
    Kor3DM::ReadGetLayerTable(layers);
    ASSERT_EQ(3, layers.Count());
    EXPECT_STREQ(L"Roof", layers[2].LayerName());
    // Only the low three bytes of the colour read back are compared.
    EXPECT_EQ(0x00FF0000u, static_cast<unsigned>(layers[2].Color()) & 0x00FFFFFFu);
    // Every layer gets an id of its own, also one made without a new id.
    EXPECT_FALSE(layers[1].m_layer_id == layers[2].m_layer_id);
    EXPECT_FALSE(layers[2].m_layer_id == ON_nil_uuid);
    Kor3DM::ReadEnd();

    KOR_REQUIRE_SHARED();
    // The independent reader renames a layer whose name repeats another but
    // for case; the three layers are there.
    const nlohmann::json summary = Check(Path("layers.3dm"));
    ASSERT_EQ(3u, summary["layers"].size());
    EXPECT_EQ("Walls", summary["layers"][0]);
    EXPECT_EQ("Roof", summary["layers"][2]);
}

// An object's m_url names its layer: "Pipes" is unknown, so a layer is added at 1, while the point
// written with no attributes goes on layer 0.
TEST_F(Kor3DMWrite, ObjectsOnLayersNamedByTheirURL)
{
    ASSERT_EQ(1, Kor3DM::WriteStart());
    int position = 0;
    Kor3DM::WriteLayer(L"Default", 0x00FFFFFFul, position);
    auto* line = new ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0));
    ON_3dmObjectAttributes onLayer;
    onLayer.m_url = L"Pipes";
    onLayer.m_name = L"pipe";
    EXPECT_EQ(1, Kor3DM::WriteObject(line, &onLayer));
    // WriteObject copies the line, so deleting it before WriteEnd leaves the model intact.
    delete line; // the model keeps its own copy
    const ON_Point point(ON_3dPoint(4, 5, 6));
    EXPECT_EQ(1, Kor3DM::WriteObject(&point, nullptr));
    // A null object returns 0 and sets an error text, yet the process stays usable and the file is
    // still written.
    EXPECT_EQ(0, Kor3DM::WriteObject(nullptr, nullptr));
    EXPECT_EQ(CString(L"Unable to write object"), Kor3DM::GetError());
    EXPECT_EQ(1, Kor3DM::WriteGetLayerIndex(L"Pipes", 0, 0));
    EXPECT_EQ(0ul, Kor3DM::WriteGetLayerColor(1)); // made in black
    ASSERT_EQ(1, Kor3DM::WriteEnd(Path("objects.3dm"), 4, nullptr));

    ON_3dmProperties properties;
    int count = 0;
    ASSERT_EQ(1, Kor3DM::ReadStart(Path("objects.3dm"), properties, count));
    ASSERT_EQ(2, count);
    ON_LineCurve read;
    ON_3dmObjectAttributes attributes;
    ASSERT_EQ(1, Kor3DM::ReadGetLineCurve(0, read, attributes));
    EXPECT_EQ(1.0, read.m_line.to.x);
    EXPECT_EQ(1, attributes.m_layer_index);
    EXPECT_STREQ(L"Pipes", attributes.m_url);
    EXPECT_STREQ(L"pipe", attributes.m_name);
    ASSERT_EQ(1, Kor3DM::ReadGetObjectAttributes(1, attributes));
    EXPECT_EQ(0, attributes.m_layer_index);
    Kor3DM::ReadEnd();

    KOR_REQUIRE_SHARED();
    const nlohmann::json summary = Check(Path("objects.3dm"));
    EXPECT_EQ(2, summary["objects"]);
    EXPECT_EQ((std::vector<std::string>{"Default", "Pipes"}), summary["layers"]);
}

TEST_F(Kor3DMWrite, InstanceDefinitions)
{
    ASSERT_EQ(1, Kor3DM::WriteStart());
    ON_InstanceDefinition given;
    given.SetName(L"Bolt");
    ON_UUID givenId;
    ON_CreateUuid(givenId);
    given.SetUuid(givenId);
    // Adding the same definition again returns 0; name lookups are exact in the write process
    // ("bolt" gives -1) but ignore case in the read, where "bOLT" finds 0.
    EXPECT_EQ(1, Kor3DM::WriteInstanceDefinition(given));
    EXPECT_EQ(0, Kor3DM::WriteInstanceDefinition(given));
    EXPECT_EQ(-1, Kor3DM::WriteGetInstanceDefinitionIndex(L"bolt"));
    ASSERT_EQ(0, Kor3DM::WriteGetInstanceDefinitionIndex(L"Bolt"));
    const ON_UUID storedId = Kor3DM::WriteGetInstanceDefinition(0)->Uuid();
    // The stored definition gets a fresh non-nil id in place of the given one, so later lookups
    // use storedId.
    EXPECT_FALSE(storedId == givenId);
    EXPECT_FALSE(storedId == ON_nil_uuid);
    EXPECT_EQ(nullptr, Kor3DM::WriteGetInstanceDefinition(1));

    ON_3dmObjectAttributes member;
    ON_CreateUuid(member.m_uuid);
    member.m_url = L"Parts"; // a new layer while the definition is held
    const ON_Mesh mesh = Triangle(0);
    // Adding to definition 0 succeeds; index 7, past the table, or null attributes return 0.
    EXPECT_EQ(1, Kor3DM::WriteObjectToInstanceDefinition(0, &mesh, &member));
    EXPECT_EQ(0, Kor3DM::WriteObjectToInstanceDefinition(7, &mesh, &member));
    EXPECT_EQ(0, Kor3DM::WriteObjectToInstanceDefinition(0, &mesh, nullptr));

    ON_ClassArray<ON_InstanceDefinition> table;
    // The extra entry shows that the table call replaces the array contents instead of appending,
    // which leaves one definition.
    table.Append(ON_InstanceDefinition());
    Kor3DM::WriteGetInstanceDefinitionTable(table);
    ASSERT_EQ(1, table.Count());
    // The member's uuid is recorded in the definition's object list.
    ASSERT_EQ(1, table[0].m_object_uuid.Count());
    EXPECT_TRUE(table[0].m_object_uuid[0] == member.m_uuid);
    ON_InstanceDefinition copy;
    EXPECT_EQ(1, Kor3DM::WriteGetInstanceDefinition(L"Bolt", copy));
    EXPECT_EQ(0, Kor3DM::WriteGetInstanceDefinition(L"Nut", copy));
    ASSERT_EQ(1, Kor3DM::WriteEnd(Path("idef.3dm"), 4, nullptr));

    ON_3dmProperties properties;
    ASSERT_EQ(1, Kor3DM::ReadStart(Path("idef.3dm"), properties));
    EXPECT_EQ(0, Kor3DM::ReadGetInstanceDefinitionIndex(L"bOLT"));
    // An empty or null name gives -1, as does the nil uuid.
    EXPECT_EQ(-1, Kor3DM::ReadGetInstanceDefinitionIndex(L""));
    EXPECT_EQ(-1, Kor3DM::ReadGetInstanceDefinitionIndex(static_cast<const wchar_t*>(nullptr)));
    EXPECT_EQ(0, Kor3DM::ReadGetInstanceDefinitionIndex(storedId));
    EXPECT_EQ(-1, Kor3DM::ReadGetInstanceDefinitionIndex(ON_nil_uuid));
    ON_InstanceDefinition read;
    EXPECT_EQ(1, Kor3DM::ReadGetInstanceDefinition(storedId, read));
    EXPECT_STREQ(L"Bolt", read.Name());
    // The id given to WriteInstanceDefinition is not the stored one, so looking it up fails with
    // the id message.
    EXPECT_EQ(0, Kor3DM::ReadGetInstanceDefinition(givenId, read));
    EXPECT_EQ(CString(L"Invalid instance definition ID"), Kor3DM::GetError());
    EXPECT_EQ(0, Kor3DM::ReadGetInstanceDefinition(L"Nut", read));
    EXPECT_EQ(CString(L"Invalid instance definition name"), Kor3DM::GetError());
    // The member mesh is object 0 in the file and carries the instance-definition mode.
    const int index = Kor3DM::ReadGetObjectIndex(member.m_uuid);
    ASSERT_EQ(0, index);
    ON_3dmObjectAttributes attributes;
    ASSERT_EQ(1, Kor3DM::ReadGetObjectAttributes(index, attributes));
    EXPECT_EQ(ON::idef_object, attributes.Mode());
    ON_UUID unknown;
    ON_CreateUuid(unknown);
    EXPECT_EQ(-1, Kor3DM::ReadGetObjectIndex(unknown));
    Kor3DM::ReadEnd();

    KOR_REQUIRE_SHARED();
    // The only layer is "Parts", made from the member's m_url.
    EXPECT_EQ((std::vector<std::string>{"Parts"}), Check(Path("idef.3dm"))["layers"]);
}

// Versions 2 to 4 are written as asked while 0 and 5 fall back to 4, and the notes survive each
// version as read back by Get3DMProperties.
TEST_F(Kor3DMWrite, VersionsAndProperties)
{
    struct Case
    {
        int asked;
        int written;
    };
    // The same "v.3dm" is written over on every pass.
    for (const Case c : {Case{2, 2}, Case{3, 3}, Case{4, 4}, Case{0, 4}, Case{5, 4}}) {
        SCOPED_TRACE(c.asked);
        ASSERT_EQ(1, Kor3DM::WriteStart());
        const ON_Point point(ON_3dPoint(1, 1, 1));
        Kor3DM::WriteObject(&point, nullptr);
        ON_3dmProperties properties;
        properties.m_Notes.m_notes = L"site survey";
        ASSERT_EQ(1, Kor3DM::WriteEnd(Path("v.3dm"), c.asked, &properties));
        EXPECT_EQ(c.written, HeaderVersion(Path("v.3dm")));
        ON_3dmProperties read;
        ASSERT_EQ(1, Kor3DM::Get3DMProperties(Path("v.3dm"), read));
        EXPECT_STREQ(L"site survey", read.m_Notes.m_notes);
    }
}

// A model that openNURBS refuses (a line of no length) is not written, and
// the file already at the path stays as it was.
TEST_F(Kor3DMWrite, ARefusedModelLeavesTheOldFile)
{
    // A first good write makes the file whose bytes are kept for comparison.
    ASSERT_EQ(1, Kor3DM::WriteStart());
    const ON_Point point(ON_3dPoint(1, 2, 3));
    Kor3DM::WriteObject(&point, nullptr);
    ASSERT_EQ(1, Kor3DM::WriteEnd(Path("keep.3dm"), 4, nullptr));
    const std::string before = kortest::ReadFile(m_dir / "keep.3dm");

    ASSERT_EQ(1, Kor3DM::WriteStart());
    const ON_LineCurve empty(ON_3dPoint(1, 1, 1), ON_3dPoint(1, 1, 1));
    // WriteObject accepts the zero-length line; only WriteEnd refuses the model.
    EXPECT_EQ(1, Kor3DM::WriteObject(&empty, nullptr));
    EXPECT_EQ(0, Kor3DM::WriteEnd(Path("keep.3dm"), 4, nullptr));
    EXPECT_EQ(CString(L"Unable to write to 3DM file"), Kor3DM::GetError());
    // The bytes are unchanged, and the folder still holds a single entry, so no temporary or
    // partial file is left beside it.
    EXPECT_EQ(before, kortest::ReadFile(m_dir / "keep.3dm"));
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(m_dir.path()), {}));
    EXPECT_EQ(1, Kor3DM::WriteStart());
}

} // namespace
