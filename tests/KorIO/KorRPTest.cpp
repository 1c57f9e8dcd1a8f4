// RP files through the RP toolkit: round trips, passwords and the prompt,
// the temporary STL file, and a program without the toolkit.
#include "KorRP.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A tetrahedron with one corner at the origin shifted along x.
void AddTetrahedron(ON_Mesh& mesh, double shift)
{
    const int base = mesh.m_V.Count();
    const double p[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const auto& v : p)
        mesh.m_V.Append(ON_3fPoint(float(v[0] + shift), float(v[1]), float(v[2])));
    for (auto f : {std::array{0, 2, 1}, std::array{0, 1, 3}, std::array{0, 3, 2}, std::array{1, 2, 3}}) {
        ON_MeshFace face;
        face.vi[0] = base + f[0];
        face.vi[1] = base + f[1];
        face.vi[2] = face.vi[3] = base + f[2];
        mesh.m_F.Append(face);
    }
}

class KorRPTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_oldTemp = std::getenv("temp") ? std::getenv("temp") : "";
        setenv("temp", m_temp.path().c_str(), 1);
        m_previous = FrontEnd::Install(&m_ui);
        KorRP::SetError(L"");
    }
    void TearDown() override
    {
        FrontEnd::Install(m_previous);
        if (m_oldTemp.empty())
            unsetenv("temp");
        else
            setenv("temp", m_oldTemp.c_str(), 1);
    }
    CString Path(const char* name) const { return CString((m_dir / name).wstring().c_str()); }
    fs::path Temporary() const { return m_temp / "KorTemp.stl"; }
    std::string Error() const { return Utf8::Encode(KorRP::GetError().GetString()); }

    kortest::ScratchDir m_dir;
    kortest::ScratchDir m_temp;
    QueuedFrontEnd m_ui;
    FrontEnd* m_previous = nullptr;
    std::string m_oldTemp;
};

TEST_F(KorRPTest, MeshesGoThroughAnRpFileAndTheTemporaryFileIsRemoved)
{
    ON_ClassArray<ON_Mesh> meshes;
    AddTetrahedron(meshes.AppendNew(), 0);
    AddTetrahedron(meshes.AppendNew(), 5);
    ASSERT_EQ(KorRP::MeshToRP(meshes, Path("two.rp"), L""), 1) << Error();
    EXPECT_FALSE(fs::exists(Temporary()));
    EXPECT_EQ(kortest::ReadFile(m_dir / "two.rp").substr(0, 2), "PK");

    // One mesh holding both, the second mesh's faces after the first's.
    ON_Mesh mesh;
    ASSERT_EQ(KorRP::RPToMesh(Path("two.rp"), mesh, L"", 0, nullptr), 1) << Error();
    EXPECT_FALSE(fs::exists(Temporary()));
    ASSERT_EQ(mesh.m_F.Count(), 8);
    const ON_MeshFace& last = mesh.m_F[7];
    EXPECT_EQ(ON_3dPoint(mesh.m_V[last.vi[0]]), ON_3dPoint(6, 0, 0));
    EXPECT_EQ(ON_3dPoint(mesh.m_V[last.vi[2]]), ON_3dPoint(5, 0, 1));

    ON_ClassArray<ON_Mesh> shells;
    ASSERT_EQ(KorRP::RPToMesh(Path("two.rp"), shells, L"", 0, nullptr), 1);
    ASSERT_EQ(shells.Count(), 2);
    EXPECT_EQ(shells[1].m_F.Count(), 4);

    // An RP file of no faces: the array reader succeeds with no shells.
    ASSERT_EQ(KorRP::MeshToRP(ON_ClassArray<ON_Mesh>(), Path("empty.rp"), L""), 1) << Error();
    ON_ClassArray<ON_Mesh> none;
    EXPECT_EQ(KorRP::RPToMesh(Path("empty.rp"), none, L"", 0, nullptr), 1);
    EXPECT_EQ(none.Count(), 0);
}

TEST_F(KorRPTest, PasswordsAreCheckedFirstAndThePromptAsksOnce)
{
    ON_Mesh mesh;
    AddTetrahedron(mesh, 0);
    ASSERT_EQ(KorRP::MeshToRP(mesh, Path("locked.rp"), L"sesame"), 1) << Error();

    ON_Mesh read;
    EXPECT_EQ(KorRP::RPToMesh(Path("locked.rp"), read, L"wrong", 0, nullptr), 0);
    EXPECT_EQ(Error(), "Invalid password");
    EXPECT_FALSE(fs::exists(Temporary())) << "nothing is converted before the password opens the file";
    EXPECT_TRUE(m_ui.Record(ShownItem::Kind::Password).empty());

    // Cancelled prompt; then a wrong password typed there reaches the
    // toolkit, whose reason stands; then the right one.
    EXPECT_EQ(KorRP::RPToMesh(Path("locked.rp"), read, L"wrong", 1, nullptr), 0);
    EXPECT_EQ(Error(), "Operation cancelled");
    m_ui.Queue(L"still wrong");
    EXPECT_EQ(KorRP::RPToMesh(Path("locked.rp"), read, L"wrong", 1, nullptr), 0);
    EXPECT_EQ(Error(), "Invalid password, or the RP file is damaged");
    CString callers = L"wrong";
    m_ui.Queue(L"sesame");
    ASSERT_EQ(KorRP::RPToMesh(Path("locked.rp"), read, callers, 1, nullptr), 1) << Error();
    EXPECT_EQ(read.m_F.Count(), 4);
    EXPECT_EQ(callers, L"wrong");

    const auto prompts = m_ui.Record(ShownItem::Kind::Password);
    ASSERT_EQ(prompts.size(), 3u);
    EXPECT_EQ(prompts.back().caption, L"RP Password");
    EXPECT_EQ(prompts.back().text, L"Password for " + Path("locked.rp"));
    EXPECT_EQ(m_ui.Pending(), 0u);
}

TEST_F(KorRPTest, FailedWritesKeepTheTemporaryFileAndBadFilesGiveTheToolkitsReason)
{
    ON_Mesh mesh;
    AddTetrahedron(mesh, 0);
    EXPECT_EQ(KorRP::MeshToRP(mesh, Path("no-folder/x.rp"), L""), 0);
    EXPECT_EQ(Error(), "Unable to write target file");
    EXPECT_EQ(fs::file_size(Temporary()), 84u + 4 * 50) << "the binary STL stays behind";

    kortest::WriteFile(m_dir / "text.rp", "not an RP file");
    ON_Mesh read;
    EXPECT_EQ(KorRP::RPToMesh(Path("text.rp"), read, L"", 0, nullptr), 0);
    EXPECT_EQ(Error(), "Source is neither an RP file nor a binary STL file");
    EXPECT_EQ(read.m_F.Count(), 0);
}

TEST_F(KorRPTest, LinkPlantedAtTheTemporaryFileIsNeverWrittenThrough)
{
    kortest::WriteFile(m_dir / "victim", "keep");
    fs::create_symlink(m_dir / "victim", Temporary());
    ON_Mesh mesh;
    AddTetrahedron(mesh, 0);
    EXPECT_EQ(KorRP::MeshToRP(mesh, Path("x.rp"), L""), 0);
    EXPECT_EQ(Error(), "Unable to write to STL file");
    EXPECT_EQ(kortest::ReadFile(m_dir / "victim"), "keep");
    EXPECT_FALSE(fs::exists(m_dir / "x.rp"));
}

// Runs beside the toolkit: copies this program and its libraries, without
// the toolkit, to a folder of their own and runs this test there.
TEST_F(KorRPTest, WithoutTheToolkitEveryConversionFailsToLoadIt)
{
    const fs::path self = fs::read_symlink("/proc/self/exe");
    if (fs::exists(self.parent_path() / "Lamellon80Ux64.dll")) {
        kortest::ScratchDir bare;
        for (const auto& entry : fs::directory_iterator(self.parent_path())) {
            const std::string name = entry.path().filename().string();
            if (entry.path() == self || (name.find(".so") != std::string::npos && entry.is_regular_file()))
                fs::copy_file(entry.path(), bare / name);
        }
        // Started from a folder that holds a toolkit of that name: a library
        // planted in the current folder is never loaded.
        kortest::ScratchDir planted;
        fs::copy_file(self.parent_path() / "Lamellon80Ux64.dll", planted / "Lamellon80Ux64.dll");
        const auto run = kortest::RunCommand(
            {"/bin/sh", "-c", "cd \"$1\" && exec \"$2\" --gtest_filter=KorRPTest.WithoutTheToolkit*", "sh",
             planted.path().string(), (bare / self.filename()).string()});
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("[  PASSED  ] 1 test"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("SKIPPED"), std::string::npos) << run.out;
        return;
    }
    ON_Mesh mesh;
    AddTetrahedron(mesh, 0);
    ON_ClassArray<ON_Mesh> meshes;
    kortest::WriteFile(m_dir / "any.rp", "x");
    EXPECT_EQ(KorRP::RPToMesh(Path("any.rp"), mesh, L"", 1, nullptr), 0);
    EXPECT_EQ(Error(), "Error loading Lamellon80Ux64.dll");
    EXPECT_FALSE(fs::exists(Temporary())) << "the readers make no temporary file";
    KorRP::SetError(L"");
    EXPECT_EQ(KorRP::RPToMesh(Path("any.rp"), meshes, L"", 1, nullptr), 0);
    EXPECT_EQ(Error(), "Error loading Lamellon80Ux64.dll");
    EXPECT_FALSE(fs::exists(Temporary()));
    KorRP::SetError(L"");
    EXPECT_EQ(KorRP::MeshToRP(mesh, Path("out.rp"), L""), 0);
    EXPECT_EQ(Error(), "Error loading Lamellon80Ux64.dll");
    KorRP::SetError(L"");
    EXPECT_EQ(KorRP::MeshToRP(meshes, Path("out.rp"), L"pw"), 0);
    EXPECT_EQ(Error(), "Error loading Lamellon80Ux64.dll");
    EXPECT_TRUE(m_ui.Record(ShownItem::Kind::Password).empty());
}

} // namespace
