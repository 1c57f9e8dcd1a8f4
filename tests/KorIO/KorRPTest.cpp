// RP files through the RP toolkit: round trips, passwords and the prompt,
// the temporary STL file, and a program without the toolkit.
#include "KorRP.h"
#include "TestSupport.h"
#include "mfc.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A tetrahedron with one corner at the origin shifted along x.
void AddTetrahedron(ON_Mesh& mesh, double shift)
{
    // New vertices go after any already in the mesh, and faces are offset by base. This lets
    // several tetrahedra share one mesh, as the parallel test does.
    const int base = mesh.m_V.Count();
    const double p[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const auto& v : p)
        mesh.m_V.Append(ON_3fPoint(float(v[0] + shift), float(v[1]), float(v[2])));
    for (auto f : {std::array{0, 2, 1}, std::array{0, 1, 3}, std::array{0, 3, 2}, std::array{1, 2, 3}}) {
        ON_MeshFace face;
        face.vi[0] = base + f[0];
        face.vi[1] = base + f[1];
        // Setting vi[3] equal to vi[2] marks each of the four faces as a triangle.
        face.vi[2] = face.vi[3] = base + f[2];
        mesh.m_F.Append(face);
    }
}

// The fixture installs a queued front end for password prompts and restores the previous one
// afterwards. The "temp" variable points at a scratch folder, so tests can check that no temporary
// file remains.
class KorRPTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_previous = FrontEnd::Install(&m_ui);
        // Clearing the error first means each test sees only messages its own calls set.
        KorRP::SetError(L"");
    }
    void TearDown() override
    {
        FrontEnd::Install(m_previous);
    }
    CString Path(const char* name) const { return CString((m_dir / name).wstring().c_str()); }
    // No temporary file left behind.
    bool TemporaryFolderIsEmpty() const { return fs::is_empty(m_temp.path()); }
    std::string Error() const { return Utf8::Encode(KorRP::GetError().GetString()); }

    kortest::ScratchDir m_dir;
    kortest::ScratchDir m_temp;
    // m_temp is declared before this member, so its folder exists when the variable is set,
    // because members initialize in declaration order.
    kortest::ScopedEnv m_tempVariable{"temp", m_temp.path().c_str()};
    QueuedFrontEnd m_ui;
    FrontEnd* m_previous = nullptr;
};

TEST_F(KorRPTest, MeshesGoThroughAnRpFileAndTheTemporaryFileIsRemoved)
{
    ON_ClassArray<ON_Mesh> meshes;
    AddTetrahedron(meshes.AppendNew(), 0);
    AddTetrahedron(meshes.AppendNew(), 5);
    ASSERT_EQ(KorRP::MeshToRP(meshes, Path("two.rp"), L""), 1) << Error();
    EXPECT_TRUE(TemporaryFolderIsEmpty());
    // RP files start with "PK", the bytes a zip archive begins with.
    EXPECT_EQ(kortest::ReadFile(m_dir / "two.rp").substr(0, 2), "PK");

    // One mesh holding both, the second mesh's faces after the first's.
    ON_Mesh mesh;
    // Empty password, prompt flag 0 and a null last argument read both tetrahedra into one mesh.
    ASSERT_EQ(KorRP::RPToMesh(Path("two.rp"), mesh, L"", 0, nullptr), 1) << Error();
    EXPECT_TRUE(TemporaryFolderIsEmpty());
    ASSERT_EQ(mesh.m_F.Count(), 8);
    const ON_MeshFace& last = mesh.m_F[7];
    // Face 7 is face {1, 2, 3} of the tetrahedron shifted by 5. Its vertex 1 is (1+5, 0, 0) and
    // its vertex 3 is (0+5, 0, 1).
    EXPECT_EQ(ON_3dPoint(mesh.m_V[last.vi[0]]), ON_3dPoint(6, 0, 0));
    EXPECT_EQ(ON_3dPoint(mesh.m_V[last.vi[2]]), ON_3dPoint(5, 0, 1));

    ON_ClassArray<ON_Mesh> shells;
    // The array reader gives one shell per tetrahedron, four faces each.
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
    // With prompt flag 0, a wrong password fails at once with no prompt shown and no temporary
    // file made.
    EXPECT_EQ(KorRP::RPToMesh(Path("locked.rp"), read, L"wrong", 0, nullptr), 0);
    EXPECT_EQ(Error(), "Invalid password");
    EXPECT_TRUE(TemporaryFolderIsEmpty()) << "nothing is converted before the password opens the file";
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
    // The password typed at the prompt is not copied back into the caller's string.
    EXPECT_EQ(callers, L"wrong");

    const auto prompts = m_ui.Record(ShownItem::Kind::Password);
    // Each of the three calls with prompt flag 1 shows exactly one prompt.
    ASSERT_EQ(prompts.size(), 3u);
    EXPECT_EQ(prompts.back().caption, L"RP Password");
    EXPECT_EQ(prompts.back().text, L"Password for " + Path("locked.rp"));
    EXPECT_EQ(m_ui.Pending(), 0u);
}

TEST_F(KorRPTest, FailuresLeaveNoTemporaryFileAndGiveTheToolkitsReason)
{
    ON_Mesh mesh;
    AddTetrahedron(mesh, 0);
    EXPECT_EQ(KorRP::MeshToRP(mesh, Path("no-folder/x.rp"), L""), 0);
    EXPECT_EQ(Error(), "Unable to write target file");
    EXPECT_TRUE(TemporaryFolderIsEmpty());

    kortest::WriteFile(m_dir / "text.rp", "not an RP file");
    ASSERT_EQ(mkfifo((m_dir / "fifo.rp").c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    for (const auto& [name, error] :
         {std::pair{"text.rp", "Source is neither an RP file nor a binary STL file"},
          std::pair{"fifo.rp", "Unable to open source file"}}) {
        ON_Mesh read;
        EXPECT_EQ(KorRP::RPToMesh(Path(name), read, L"", 0, nullptr), 0);
        EXPECT_EQ(Error(), error);
        // A failed read leaves the mesh without faces.
        EXPECT_EQ(read.m_F.Count(), 0);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(TemporaryFolderIsEmpty());
}

// Under a size limit that the temporary STL file already exceeds, the RP
// file is what could not be written; the older RP file stays.
TEST_F(KorRPTest, SizeLimitFailsTheRpFileAndKeepsTheOlderOne)
{
    ON_Mesh mesh;
    AddTetrahedron(mesh, 0);
    kortest::WriteFile(m_dir / "old.rp", "older");
    {
        // A binary STL of 4 triangles is 80 + 4 + 4 × 50 = 284 bytes, over the 100-byte limit.
        kortest::FileSizeLimit limit(100);
        EXPECT_EQ(KorRP::MeshToRP(mesh, Path("old.rp"), L""), 0);
    }
    EXPECT_EQ(Error(), "Unable to write to RP file: its temporary STL file could not be written");
    EXPECT_EQ(kortest::ReadFile(m_dir / "old.rp"), "older");
    EXPECT_TRUE(TemporaryFolderIsEmpty());

    // Without any limit, an infinite coordinate is refused with its own message.
    mesh.m_V[1].y = std::numeric_limits<float>::infinity();
    EXPECT_EQ(KorRP::MeshToRP(mesh, Path("old.rp"), L""), 0);
    EXPECT_EQ(Error(), "A coordinate is not a finite number");
}

TEST_F(KorRPTest, ParallelConversionsAndAnyNameKeepTheirOwnMeshes)
{
    // A link planted at the old fixed temporary name is never written through.
    kortest::WriteFile(m_dir / "victim", "keep");
    // The link at KorTemp.stl in the temporary folder must never be written through. The victim
    // file still reads "keep" afterwards.
    fs::create_symlink(m_dir / "victim", m_temp / "KorTemp.stl");
    const int kRuns = 8;
    // Run i writes i+1 tetrahedra, so a read-back count other than 4 × (i+1) shows that it got
    // another run's file. FailuresInParallel counts the runs that returned false.
    const int failures = kortest::FailuresInParallel(kRuns, [&](int i) {
        ON_Mesh mesh;
        for (int k = 0; k <= i; ++k)
            AddTetrahedron(mesh, 2 * k);
        // Names that are not UTF-8 as well.
        const std::string name = "run" + std::to_string(i) + (i % 2 ? "\xe9.rp" : ".rp");
        const CString path(Utf8::Decode((m_dir / name).string(), Utf8::Invalid::Escape));
        for (int round = 0; round < 5; ++round) {
            ON_Mesh read;
            if (KorRP::MeshToRP(mesh, path, L"") != 1 || KorRP::RPToMesh(path, read, L"", 0, nullptr) != 1 ||
                read.m_F.Count() != 4 * (i + 1) || !fs::exists(m_dir / name))
                return false;
        }
        return true;
    });
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(kortest::ReadFile(m_dir / "victim"), "keep");
    // The link is expected to survive, so it is removed before the folder is checked for leftover
    // files.
    fs::remove(m_temp / "KorTemp.stl");
    EXPECT_TRUE(TemporaryFolderIsEmpty());
}

// Runs beside the toolkit: copies this program and its libraries, without
// the toolkit, to a folder of their own and runs this test there.
TEST_F(KorRPTest, WithoutTheToolkitEveryConversionFailsToLoadIt)
{
    const fs::path self = fs::read_symlink("/proc/self/exe");
    // When the toolkit library sits beside the executable, this run copies itself elsewhere and
    // checks the child's result. The copied child runs the conversion checks below.
    if (fs::exists(self.parent_path() / "Lamellon80Ux64.dll")) {
        kortest::ScratchDir bare;
        for (const auto& entry : fs::directory_iterator(self.parent_path())) {
            const std::string name = entry.path().filename().string();
            // Only the executable and regular files with ".so" in their names are copied, so the
            // toolkit library is not among them.
            if (entry.path() == self || (name.find(".so") != std::string::npos && entry.is_regular_file()))
                fs::copy_file(entry.path(), bare / name);
        }
        // Started from a folder that holds a toolkit of that name: a library
        // planted in the current folder is never loaded.
        kortest::ScratchDir planted;
        fs::copy_file(self.parent_path() / "Lamellon80Ux64.dll", planted / "Lamellon80Ux64.dll");
        // The child starts inside a folder that holds a toolkit library of that name. It runs only
        // this test, which must pass and not be skipped.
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
    // Every reader and writer must report the load failure. No password prompt is shown even with
    // prompt flag 1 or password "pw".
    EXPECT_EQ(KorRP::RPToMesh(Path("any.rp"), mesh, L"", 1, nullptr), 0);
    EXPECT_EQ(Error(), "Error loading Lamellon80Ux64.dll");
    EXPECT_TRUE(TemporaryFolderIsEmpty()) << "the readers make no temporary file";
    KorRP::SetError(L"");
    EXPECT_EQ(KorRP::RPToMesh(Path("any.rp"), meshes, L"", 1, nullptr), 0);
    EXPECT_EQ(Error(), "Error loading Lamellon80Ux64.dll");
    EXPECT_TRUE(TemporaryFolderIsEmpty());
    KorRP::SetError(L"");
    EXPECT_EQ(KorRP::MeshToRP(mesh, Path("out.rp"), L""), 0);
    EXPECT_EQ(Error(), "Error loading Lamellon80Ux64.dll");
    KorRP::SetError(L"");
    EXPECT_EQ(KorRP::MeshToRP(meshes, Path("out.rp"), L"pw"), 0);
    EXPECT_EQ(Error(), "Error loading Lamellon80Ux64.dll");
    EXPECT_TRUE(m_ui.Record(ShownItem::Kind::Password).empty());
}

} // namespace
