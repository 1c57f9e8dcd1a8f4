#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ErrorStatusText.h"
#include "HostTest.h"
#include "KorAcadMesh.h"
#include "KorAcadUtils.h"
#include "TestSupport.h"

namespace {

const CString kUnableToRead = L"Unable to read object";
const CString kNotConvertible = L"Entity is not a 3D Face, PolyFace Mesh, Polygon Mesh, Body or 3D Solid";
const CString kSolidError = L"Error processing solid";
const CString kWriteError = L"Unable to write temporary file";

using EnvScope = kortest::ScopedEnv;

// Each test writes its temporary files into a scratch folder named by "temp",
// and must leave the drawing with the entities it had.
class KorAcadMeshTest : public HostTest
{
  protected:
    void SetUp() override
    {
        HostTest::SetUp();
        KorAcadMesh::SetError(L"");
    }
    void TearDown() override
    {
        EXPECT_EQ(LiveEntities(), m_before);
        HostTest::TearDown();
    }

    // Call once the drawing is built.
    void DrawingReady() { m_before = LiveEntities(); }

    static std::vector<AcDbObjectId> LiveEntities()
    {
        std::vector<AcDbObjectId> live;
        for (AcDbObjectId id : arxtest::ModelSpaceEntities()) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) == Acad::eOk) {
                live.push_back(id);
                entity->close();
            }
        }
        return live;
    }

    kortest::ScratchDir m_temp;
    EnvScope m_tempVar{"temp", m_temp.path().c_str()};
    std::vector<AcDbObjectId> m_before;
};

double FacetRes()
{
    double value = 0.0;
    EXPECT_EQ(KorAcadUtils::GetVar(L"FACETRES", value), 1);
    return value;
}

AcDbObjectId AddSolid(const char* primitive)
{
    return arxtest::AddToModelSpace(arxtest::NewSolid(primitive));
}

AcDbObjectId AddFace(Adesk::UInt16 aci)
{
    auto* face = new AcDbFace;
    const AcGePoint3d corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (Adesk::UInt16 i = 0; i < 4; ++i)
        face->setVertexAt(i, corners[i]);
    face->setColorIndex(aci);
    return arxtest::AddToModelSpace(face);
}

void Erase(AcDbObjectId id)
{
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(entity->erase(), Acad::eOk);
    entity->close();
}

std::string ColorText(const ON_Mesh& mesh)
{
    std::string text;
    for (int i = 0; i < mesh.m_C.Count(); ++i) {
        const ON_Color& c = mesh.m_C[i];
        text += "(" + std::to_string(c.Red()) + " " + std::to_string(c.Green()) + " " +
                std::to_string(c.Blue()) + ")";
    }
    return text;
}

void ExpectBox(const ON_Mesh& mesh, const ON_3dPoint& low, const ON_3dPoint& high)
{
    ASSERT_GT(mesh.m_V.Count(), 0);
    ON_3dPoint min = mesh.m_V[0], max = mesh.m_V[0];
    for (int i = 0; i < mesh.m_V.Count(); ++i)
        for (int axis = 0; axis < 3; ++axis) {
            min[axis] = std::min(min[axis], double(mesh.m_V[i][axis]));
            max[axis] = std::max(max[axis], double(mesh.m_V[i][axis]));
        }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(min[axis], low[axis], 1e-5) << "axis " << axis;
        EXPECT_NEAR(max[axis], high[axis], 1e-5) << "axis " << axis;
    }
}

TEST_F(KorAcadMeshTest, EmptySelectionEmptiesTheOutput)
{
    DrawingReady();
    ON_ClassArray<ON_Mesh> meshes;
    meshes.AppendNew().SetVertex(0, ON_3dPoint(1, 2, 3));
    EXPECT_EQ(KorAcadMesh::EntitiesToMeshes(AcDbObjectIdArray(), meshes, nullptr), 1);
    EXPECT_EQ(meshes.Count(), 0);
}

// A selection of every kind gives one mesh per convertible entity in
// selection order, each with exactly one colour, and the last failure's text.
TEST_F(KorAcadMeshTest, MixedSelectionGivesOneColouredMeshPerConvertibleEntity)
{
    const AcDbObjectId line = arxtest::AddToModelSpace(new AcDbLine({0, 0, 0}, {1, 1, 0}));
    const AcDbObjectId face = AddFace(1);
    const AcDbObjectId erased = AddFace(5);
    Erase(erased);
    const AcDbObjectId solid = AddSolid("CYLINDER 1,1,0 1 2");
    {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenAcDbEntity(entity, solid, AcDb::kForWrite), Acad::eOk);
        AcCmColor color;
        color.setRGB(10, 20, 30);
        entity->setColor(color);
        entity->close();
    }
    AcDbBody* newBody = arxtest::NewBody("SPHERE 2,2,2 1");
    newBody->setColorIndex(3);
    const AcDbObjectId body = arxtest::AddToModelSpace(newBody);
    DrawingReady();

    AcDbObjectIdArray ids;
    for (AcDbObjectId id : {line, face, solid, erased, body})
        ids.append(id);
    ON_ClassArray<ON_Mesh> meshes;
    ASSERT_EQ(KorAcadMesh::EntitiesToMeshes(ids, meshes, nullptr), 1);
    ASSERT_EQ(meshes.Count(), 3);
    EXPECT_EQ(KorAcadMesh::GetError(), kUnableToRead);
    EXPECT_EQ(ColorText(meshes[0]), "(255 0 0)");
    EXPECT_EQ(meshes[0].m_F.Count(), 1);
    // FACETRES 0.5 (the host's default): 12 points around a circle.
    EXPECT_EQ(ColorText(meshes[1]), "(10 20 30)");
    EXPECT_EQ(meshes[1].m_F.Count(), 44);
    EXPECT_GT(meshes[1].m_V.Count(), 1);
    EXPECT_EQ(ColorText(meshes[2]), "(0 255 0)");
    EXPECT_EQ(meshes[2].m_F.Count(), 120);
    EXPECT_TRUE(std::filesystem::is_empty(m_temp.path()));

    ids.setLogicalLength(0);
    for (AcDbObjectId id : {line, face, solid})
        ids.append(id);
    ASSERT_EQ(KorAcadMesh::EntitiesToMeshes(ids, meshes, nullptr), 1);
    ASSERT_EQ(meshes.Count(), 2);
    EXPECT_EQ(meshes[1].m_F.Count(), 44);
    EXPECT_EQ(KorAcadMesh::GetError(), kNotConvertible);
}

// A selection of many faces (built in batches off the reading thread) with
// other kinds and left-out entities among them gives, in order, the meshes
// that converting each entity alone gives.
TEST_F(KorAcadMeshTest, ManyFacesGiveTheMeshesOfOneByOne)
{
    AcDbObjectIdArray ids;
    std::vector<AcDbObjectId> expected; // the entities that give a mesh
    int leftOut = 0;
    for (int i = 0; i < 9000; ++i) {
        if (i % 1000 == 7) {
            ids.append(arxtest::AddToModelSpace(new AcDbLine({0, 0, 0}, {1, 1, 0})));
            continue;
        }
        auto* face = new AcDbFace;
        const double x = i * 0.5;
        const AcGePoint3d third(x + 1, 1, i % 3);
        // Every fifth face a triangle: its last two corners the same.
        const AcGePoint3d corners[4] = {
            {x, 0, 0}, {x + 1, 0, 0}, third, i % 5 ? AcGePoint3d(x, 1, 0) : third};
        for (Adesk::UInt16 k = 0; k < 4; ++k)
            face->setVertexAt(k, corners[k]);
        face->setColorIndex(static_cast<Adesk::UInt16>(1 + i % 255));
        const AcDbObjectId id = arxtest::AddToModelSpace(face);
        ids.append(id);
        if (i % 1000 == 500) {
            Erase(id);
            ++leftOut;
        } else {
            expected.push_back(id);
        }
    }
    DrawingReady();

    ON_ClassArray<ON_Mesh> meshes;
    ASSERT_EQ(KorAcadMesh::EntitiesToMeshes(ids, meshes, nullptr), 1);
    CString reason;
    EXPECT_EQ(KorAcadMesh::GetLeftOut(reason), leftOut);
    EXPECT_EQ(reason, kUnableToRead);
    ASSERT_EQ(meshes.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < meshes.Count(); ++i) {
        ON_Mesh alone;
        ASSERT_EQ(KorAcadMesh::EntityToMesh(expected[i], alone, nullptr), 1);
        const ON_Mesh& mesh = meshes[i];
        ASSERT_EQ(mesh.m_V.Count(), alone.m_V.Count()) << "mesh " << i;
        for (int v = 0; v < mesh.m_V.Count(); ++v)
            EXPECT_TRUE(mesh.m_V[v] == alone.m_V[v]) << "mesh " << i << " vertex " << v;
        ASSERT_EQ(mesh.m_F.Count(), 1) << "mesh " << i;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(mesh.m_F[0].vi[k], alone.m_F[0].vi[k]) << "mesh " << i;
        EXPECT_EQ(ColorText(mesh), ColorText(alone)) << "mesh " << i;
    }
}

// Polyface meshes are finished off the reading thread: in a selection of
// faces, polyface and polygon meshes and entities left out, each keeps its
// place, and the last reason is that of the last entity left out, whichever
// thread found it.
TEST_F(KorAcadMeshTest, PolyfaceMeshesFinishedOffTheReadingThreadKeepTheirPlaces)
{
    const auto polyface = [](double z, bool degenerate) {
        auto* mesh = new AcDbPolyFaceMesh;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(mesh->appendVertex(new AcDbPolyFaceMeshVertex(
                          degenerate ? AcGePoint3d(1, 1, z) : AcGePoint3d(i % 3, i / 3 + i % 2, z))),
                      Acad::eOk);
        EXPECT_EQ(mesh->appendFaceRecord(new AcDbFaceRecord(1, 2, 3, 0)), Acad::eOk);
        EXPECT_EQ(mesh->appendFaceRecord(new AcDbFaceRecord(2, -4, 5, 3)), Acad::eOk);
        return arxtest::AddToModelSpace(mesh);
    };
    const auto shortGrid = [] {
        auto* mesh = new AcDbPolygonMesh;
        mesh->setMSize(2);
        mesh->setNSize(2);
        for (int k = 0; k < 3; ++k)
            mesh->appendVertex(new AcDbPolygonMeshVertex(AcGePoint3d(k, 0, 0)));
        return arxtest::AddToModelSpace(mesh);
    };
    struct Case
    {
        const char* kinds; // face, polyface, degenerate polyface, short grid, erased face
        int leftOut;
        CString reason;
    };
    const Case cases[] = {
        {"fpdfe", 2, kUnableToRead}, {"efpfd", 2, L"Invalid mesh"}, {"dppfdf", 2, L"Invalid mesh"},
        {"fgp", 1, L"Invalid mesh"}, {"dpfpe", 2, kUnableToRead},
    };
    std::vector<AcDbObjectIdArray> selections;
    std::vector<std::vector<AcDbObjectId>> kept;
    for (const Case& c : cases) {
        AcDbObjectIdArray& ids = selections.emplace_back();
        std::vector<AcDbObjectId>& expected = kept.emplace_back();
        for (const char* k = c.kinds; *k; ++k) {
            const double z = double(ids.length());
            const AcDbObjectId id = *k == 'f' || *k == 'e' ? AddFace(Adesk::UInt16(ids.length() + 1))
                                    : *k == 'g'            ? shortGrid()
                                                           : polyface(z, *k == 'd');
            if (*k == 'e')
                Erase(id);
            if (*k == 'f' || *k == 'p')
                expected.push_back(id);
            ids.append(id);
        }
    }
    DrawingReady();

    for (std::size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(cases[n].kinds);
        KorAcadMesh::SetError(L"");
        ON_ClassArray<ON_Mesh> meshes;
        ASSERT_EQ(KorAcadMesh::EntitiesToMeshes(selections[n], meshes, nullptr), 1);
        CString reason;
        EXPECT_EQ(KorAcadMesh::GetLeftOut(reason), cases[n].leftOut);
        EXPECT_EQ(reason, cases[n].reason);
        ASSERT_EQ(meshes.Count(), static_cast<int>(kept[n].size()));
        for (int i = 0; i < meshes.Count(); ++i) {
            ON_Mesh alone;
            ASSERT_EQ(KorAcadMesh::EntityToMesh(kept[n][size_t(i)], alone, nullptr), 1);
            const ON_Mesh& mesh = meshes[i];
            ASSERT_EQ(mesh.m_V.Count(), alone.m_V.Count()) << "mesh " << i;
            for (int v = 0; v < mesh.m_V.Count(); ++v)
                EXPECT_TRUE(mesh.m_V[v] == alone.m_V[v]) << "mesh " << i << " vertex " << v;
            ASSERT_EQ(mesh.m_F.Count(), alone.m_F.Count()) << "mesh " << i;
            for (int f = 0; f < mesh.m_F.Count(); ++f)
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(mesh.m_F[f].vi[k], alone.m_F[f].vi[k]) << "mesh " << i;
            EXPECT_EQ(ColorText(mesh), ColorText(alone)) << "mesh " << i;
        }
    }
}

// A smoothed polygon mesh read from a drawing becomes the mesh of its frame:
// the 6 x 4 frame vertices, not the 200 of the fitted surface.
TEST_F(KorAcadMeshTest, SmoothedPolygonMeshGivesTheMeshOfItsFrame)
{
    std::string text =
        "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n66\n1\n70\n20\n71\n6\n72\n4\n73\n10\n74\n20\n75\n6\n";
    for (int i = 0; i < 200; ++i)
        text += "0\nVERTEX\n70\n72\n10\n" + std::to_string(i % 20) + "\n20\n" + std::to_string(i / 20) + "\n";
    for (int i = 0; i < 24; ++i)
        text += "0\nVERTEX\n70\n80\n10\n" + std::to_string(i % 4) + "\n20\n" + std::to_string(i / 4) + "\n";
    text += "0\nSEQEND\n0\nENDSEC\n0\nEOF\n";
    ASSERT_TRUE(arxtest::LoadDxfText(text).ok);
    const std::vector<AcDbObjectId> ids = arxtest::ModelSpaceEntities();
    ASSERT_EQ(ids.size(), 1u);
    DrawingReady();
    ON_Mesh mesh;
    ASSERT_EQ(KorAcadMesh::EntityToMesh(ids[0], mesh, nullptr), 1);
    EXPECT_EQ(mesh.m_V.Count(), 24);
    EXPECT_EQ(mesh.m_F.Count(), 15);
}

// The id form adds the entity's colour; the entity form leaves colour out.
TEST_F(KorAcadMeshTest, EntityFormsDifferOnlyInColour)
{
    const AcDbObjectId face = AddFace(5);
    const AcDbObjectId line = arxtest::AddToModelSpace(new AcDbLine({0, 0, 0}, {1, 1, 0}));
    DrawingReady();
    ON_Mesh mesh;
    ASSERT_EQ(KorAcadMesh::EntityToMesh(face, mesh, nullptr), 1);
    EXPECT_EQ(ColorText(mesh), "(0 0 255)");
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, face, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(KorAcadMesh::EntityToMesh(entity, mesh, nullptr), 1);
    entity->close();
    EXPECT_EQ(mesh.m_C.Count(), 0);
    EXPECT_EQ(KorAcadMesh::EntityToMesh(line, mesh, nullptr), 0);
    EXPECT_EQ(KorAcadMesh::GetError(), kNotConvertible);
    EXPECT_EQ(KorAcadMesh::EntityToMesh(AcDbObjectId(), mesh, nullptr), 0);
    EXPECT_EQ(KorAcadMesh::GetError(), kUnableToRead);
}

// A solid reaching below zero is written from a copy moved into the positive
// octant; the copy was in the drawing only for the write and is erased, and
// the mesh lies where the solid lies. A solid from the origin is written as it is.
TEST_F(KorAcadMeshTest, SolidBelowZeroIsShiftedForTheWriteAndMovedBack)
{
    const AcDbObjectId low = AddSolid("BOX -5,2,-1 1,1,1");
    const AcDbObjectId origin = AddSolid("BOX 0,0,0 1,1,1");
    DrawingReady();
    const std::size_t recordsBefore = arxtest::ModelSpaceEntities().size();

    ON_Mesh mesh;
    ASSERT_EQ(KorAcadMesh::EntityToMesh(origin, mesh, nullptr), 1);
    EXPECT_EQ(arxtest::ModelSpaceEntities().size(), recordsBefore);
    ExpectBox(mesh, {0, 0, 0}, {1, 1, 1});

    ASSERT_EQ(KorAcadMesh::EntityToMesh(low, mesh, nullptr), 1);
    ExpectBox(mesh, {-5, 2, -1}, {-4, 3, 0});
    EXPECT_EQ(ColorText(mesh), "(255 255 255)");
    const std::vector<AcDbObjectId> records = arxtest::ModelSpaceEntities();
    ASSERT_EQ(records.size(), recordsBefore + 1);
    AcDb3dSolid* copy = nullptr;
    ASSERT_EQ(acdbOpenObject(copy, records.back(), AcDb::kForRead, true), Acad::eOk);
    EXPECT_TRUE(copy->isErased());
    AcDbExtents extents;
    EXPECT_EQ(copy->getGeomExtents(extents), Acad::eOk);
    copy->close();
    EXPECT_NEAR(extents.minPoint().x, 0.0, 1e-12);
    EXPECT_NEAR(extents.minPoint().y, 2.0, 1e-12);
    EXPECT_NEAR(extents.minPoint().z, 0.0, 1e-12);
}

// A solid whose facets do not fit the temporary file's floats meshes to
// nothing: it is left out and counted, not exported as an empty mesh.
TEST_F(KorAcadMeshTest, SolidThatMeshesToNothingIsLeftOut)
{
    std::vector<AcDbObjectId> ids;
    for (const char* sphere : {"SPHERE 0,0,0 1e40", "SPHERE 0,0,0 3e38", "SPHERE 5,5,5 1e300"})
        ids.push_back(AddSolid(sphere));
    const AcDbObjectId box = AddSolid("BOX 0,0,0 1,1,1");
    DrawingReady();
    for (AcDbObjectId id : ids) {
        ON_Mesh mesh;
        EXPECT_EQ(KorAcadMesh::EntityToMesh(id, mesh, nullptr), 0);
        EXPECT_EQ(KorAcadMesh::GetError(), CString(L"Solid gave no facets"));
    }
    ids.push_back(box);
    AcDbObjectIdArray selection;
    for (AcDbObjectId id : ids)
        selection.append(id);
    ON_ClassArray<ON_Mesh> meshes;
    ASSERT_EQ(KorAcadMesh::EntitiesToMeshes(selection, meshes, nullptr), 1);
    ASSERT_EQ(meshes.Count(), 1);
    ExpectBox(meshes[0], {0, 0, 0}, {1, 1, 1});
    CString reason;
    EXPECT_EQ(KorAcadMesh::GetLeftOut(reason), 3);
    EXPECT_EQ(reason, CString(L"Solid gave no facets"));
}

// FACETRES holds the resolution while the file is written and its earlier
// value afterwards, on success and failure alike; without a resolution it is
// neither read nor changed.
TEST_F(KorAcadMeshTest, FacetResIsSetForTheWriteAndRestoredOnEveryPath)
{
    const AcDbObjectId shifted = AddSolid("CYLINDER 0,0,0 1 1");
    const AcDbObjectId plain = AddSolid("CYLINDER 1,1,0 1 1");
    DrawingReady();
    ASSERT_EQ(KorAcadUtils::SetVar(L"FACETRES", 2.0), 1);
    double resolution = 5.005;
    ON_Mesh mesh;

    // 48 points at 5.005, 24 at 2.0.
    for (AcDbObjectId id : {shifted, plain}) {
        ASSERT_EQ(KorAcadMesh::EntityToMesh(id, mesh, &resolution), 1);
        EXPECT_EQ(mesh.m_F.Count(), 188);
        EXPECT_EQ(FacetRes(), 2.0);
        ASSERT_EQ(KorAcadMesh::EntityToMesh(id, mesh, nullptr), 1);
        EXPECT_EQ(mesh.m_F.Count(), 92);
        EXPECT_EQ(FacetRes(), 2.0);
    }

    // The moved copy cannot be appended while model space is open elsewhere.
    AcDbBlockTableRecord* modelSpace = nullptr;
    ASSERT_EQ(acdbOpenObject(modelSpace, acdbHostApplicationServices()->workingDatabase()->modelSpaceId(),
                             AcDb::kForWrite),
              Acad::eOk);
    const std::size_t records = arxtest::ModelSpaceEntities().size();
    EXPECT_EQ(KorAcadMesh::EntityToMesh(shifted, mesh, &resolution), 0);
    modelSpace->close();
    EXPECT_EQ(KorAcadMesh::GetError(), kSolidError);
    EXPECT_EQ(FacetRes(), 2.0);
    EXPECT_EQ(arxtest::ModelSpaceEntities().size(), records);
    EXPECT_EQ(mesh.m_F.Count(), 92);

    // The file cannot be written into a folder that does not exist.
    EnvScope missing("temp", (m_temp / "missing").c_str());
    EXPECT_EQ(KorAcadMesh::EntityToMesh(plain, mesh, &resolution), 0);
    EXPECT_EQ(KorAcadMesh::GetError(), kWriteError);
    EXPECT_EQ(FacetRes(), 2.0);
}

TEST_F(KorAcadMeshTest, SolidWithoutBodyReportsItsExtentsStatus)
{
    const AcDbObjectId empty = arxtest::AddToModelSpace(new AcDb3dSolid);
    DrawingReady();
    ON_Mesh mesh;
    EXPECT_EQ(KorAcadMesh::EntityToMesh(empty, mesh, nullptr), 0);
    EXPECT_EQ(KorAcadMesh::GetError(), ErrorStatusText(Acad::eNullExtents));
    EXPECT_EQ(KorAcadMesh::SolidToMesh(nullptr, mesh, nullptr), 0);
}

// The temporary folder: "temp", else "TEMP", else TMPDIR (an empty value counts
// as unset), else the user's private folder "/tmp/kor-<uid>", never the
// current folder; the file is gone after every successful conversion.
TEST_F(KorAcadMeshTest, TemporaryFileGoesToTheTemporaryFolderAndIsRemoved)
{
    std::unique_ptr<AcDb3dSolid> solid(arxtest::NewSolid("SPHERE 0,0,0 1"));
    DrawingReady();
    kortest::ScratchDir upper, tmpdir;
    ON_Mesh mesh;
    struct Case
    {
        const char* temp;
        const char* upperTemp;
        const char* tmpDir;
        const char* expected; // null: the private folder
    };
    const std::string u = upper.path().string(), t = tmpdir.path().string(), own = m_temp.path().string();
    const Case cases[] = {{own.c_str(), u.c_str(), t.c_str(), own.c_str()},
                          {nullptr, u.c_str(), t.c_str(), u.c_str()},
                          {"", u.c_str(), t.c_str(), u.c_str()},
                          {nullptr, nullptr, t.c_str(), t.c_str()},
                          {"", "", t.c_str(), t.c_str()},
                          {nullptr, nullptr, nullptr, nullptr},
                          {"", "", "", nullptr}};
    const std::string privateFolder = "/tmp/kor-" + std::to_string(geteuid());
    for (const Case& c : cases) {
        EnvScope a("temp", c.temp), b("TEMP", c.upperTemp), d("TMPDIR", c.tmpDir);
        const std::filesystem::path folder(TemporaryFiles::Folder().GetString());
        SCOPED_TRACE(folder.string());
        if (c.expected) {
            EXPECT_EQ(folder, std::filesystem::path(c.expected));
        } else {
            EXPECT_EQ(folder.string().rfind(privateFolder, 0), 0u);
            struct stat info
            {
            };
            ASSERT_EQ(stat(folder.c_str(), &info), 0);
            EXPECT_TRUE(S_ISDIR(info.st_mode));
            EXPECT_EQ(info.st_mode & 0777, 0700u);
            EXPECT_EQ(info.st_uid, geteuid());
        }
        EXPECT_NE(folder, std::filesystem::current_path());
        ASSERT_EQ(KorAcadMesh::SolidToMesh(solid.get(), mesh, nullptr), 1);
        EXPECT_EQ(mesh.m_F.Count(), 120);
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_NE(entry.path().filename().string().rfind("KorTemp", 0), 0u) << entry.path();
    }
}

// Every conversion has a temporary file of its own: runs at the same time
// get their own solids, and a link planted at the old fixed name is never
// written through.
TEST_F(KorAcadMeshTest, ParallelRunsGetTheirOwnSolids)
{
    kortest::WriteFile(m_temp / "victim", "keep");
    std::filesystem::create_symlink(m_temp / "victim", m_temp / "KorTemp.stl");
    DrawingReady();
    const int failures = kortest::FailuresInParallel(8, [](int i) {
        const std::string box = "BOX 0,0,0 " + std::to_string(i + 1) + ",1,1";
        std::unique_ptr<AcDb3dSolid> solid(arxtest::NewSolid(box.c_str()));
        for (int round = 0; round < 10; ++round) {
            ON_Mesh mesh;
            if (KorAcadMesh::SolidToMesh(solid.get(), mesh, nullptr) != 1 || mesh.m_V.Count() == 0)
                return false;
            float maxX = mesh.m_V[0].x;
            for (int v = 1; v < mesh.m_V.Count(); ++v)
                maxX = std::max(maxX, mesh.m_V[v].x);
            if (maxX != float(i + 1))
                return false;
        }
        return true;
    });
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(kortest::ReadFile(m_temp / "victim"), "keep");
    EXPECT_TRUE(std::filesystem::is_symlink(m_temp / "KorTemp.stl"));
    std::filesystem::remove(m_temp / "KorTemp.stl");
    std::filesystem::remove(m_temp / "victim");
    EXPECT_TRUE(std::filesystem::is_empty(m_temp.path()));
}

// A body goes through a temporary solid of its own; a body without a
// modeler body gives 0 and leaves the error text alone.
TEST_F(KorAcadMeshTest, BodiesGoThroughATemporarySolid)
{
    std::unique_ptr<AcDbBody> body(arxtest::NewBody("TORUS -1,0,0 3 1"));
    AcDbBody empty;
    DrawingReady();
    ON_Mesh mesh;
    ASSERT_EQ(KorAcadMesh::BodyToMesh(body.get(), mesh, nullptr), 1);
    EXPECT_EQ(mesh.m_F.Count(), 144);
    // Six points around the tube at FACETRES 0.5 reach sin 60 degrees high.
    const double top = std::sqrt(3.0) / 2;
    ExpectBox(mesh, {-5, -4, -top}, {3, 4, top});

    AcDb3dSolid solid;
    EXPECT_EQ(KorAcadMesh::BodyToSolid(body.get(), &solid), 1);
    EXPECT_FALSE(solid.isNull());

    KorAcadMesh::SetError(L"before");
    EXPECT_EQ(KorAcadMesh::BodyToMesh(&empty, mesh, nullptr), 0);
    AcDb3dSolid fresh;
    EXPECT_EQ(KorAcadMesh::BodyToSolid(&empty, &fresh), 0);
    EXPECT_EQ(KorAcadMesh::BodyToSolid(nullptr, &fresh), 0);
    EXPECT_EQ(KorAcadMesh::GetError(), L"before");
}

} // namespace
