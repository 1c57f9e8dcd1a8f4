// Every writer of the library replaces its target the same way: nothing of
// an older file is lost when a write fails, its permissions stay, a link is
// written through, a link planted beside it is never followed, and any name
// the file system accepts works.
#include "Kor3DM.h"
#include "KorDXF.h"
#include "KorHPGL.h"
#include "KorOBJ.h"
#include "KorSAT.h"
#include "KorSTL.h"
#include "KorTXT.h"
#include "TestSupport.h"
#include "Utf8.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

ON_Mesh Triangle()
{
    ON_Mesh mesh;
    for (int i = 0; i < 3; ++i)
        mesh.SetVertex(i, ON_3dPoint(i == 1, i == 2, 0.5));
    mesh.SetTriangle(0, 0, 1, 2);
    return mesh;
}

int WritePlot(const CString& path)
{
    // The plot's error text is class-wide and only EndWrite tells of a failed
    // write, so a failure of an earlier call must not count against this one.
    KorHPGL reset;
    KorHPGL::SetError(L"");
    if (!KorHPGL::BeginWrite(path))
        return 0;
    KorHPGL::DrawLine(0, 0, 10, 10);
    KorHPGL::EndWrite();
    return KorHPGL::GetError().IsEmpty() ? 1 : 0;
}

struct Writer
{
    const char* name;
    std::function<int(const CString&)> write;
};

std::vector<Writer> Writers()
{
    const ON_Mesh mesh = Triangle();
    ON_3dPointArray points;
    points.Append(ON_3dPoint(1, 2, 3));
    points.Append(ON_3dPoint(4, 5, 6));
    return {
        {"binary.stl", [mesh](const CString& p) { return KorSTL::MeshToSTL(mesh, p, 1); }},
        {"ascii.stl", [mesh](const CString& p) { return KorSTL::MeshToSTL(mesh, p, 0); }},
        {"mesh.dxf", [mesh](const CString& p) { return KorDXF::MeshToDXF(mesh, p, 1); }},
        {"mesh.sat", [mesh](const CString& p) { return KorSAT::MeshToSAT(mesh, p, 0); }},
        {"points.txt", [points](const CString& p) { return KorTXT::Write(points, p, L","); }},
        {"mesh.obj", [mesh](const CString& p) { return KorOBJ::MeshToOBJ(mesh, p, 0); }},
        {"plot.plt", WritePlot},
        {"mesh.3dm", [mesh](const CString& p) { return Kor3DM::MeshTo3DM(mesh, p, 4); }},
    };
}

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

CString Wide(const fs::path& path)
{
    return CString(Utf8::Decode(path.string(), Utf8::Invalid::Escape));
}

// Runs check for every writer, in a folder of its own that holds an older
// target file.
void ForEachWriter(
    const std::function<void(const Writer&, const kortest::ScratchDir&, const fs::path&)>& check)
{
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        kortest::ScratchDir dir;
        const fs::path target = dir / writer.name;
        kortest::WriteFile(target, "old contents");
        check(writer, dir, target);
    }
}

} // namespace

TEST(WriterReplacement, FailedOverwriteKeepsTheOldFileAndNothingElse)
{
    ForEachWriter([](const Writer& writer, const kortest::ScratchDir& dir, const fs::path& target) {
        {
            kortest::FileSizeLimit full(16);
            EXPECT_EQ(0, writer.write(Wide(target)));
        }
        EXPECT_EQ(kortest::ReadFile(target), "old contents");
        EXPECT_EQ(Names(dir.path()), std::set<std::string>{writer.name});
    });
}

TEST(WriterReplacement, PermissionsLinksAndNamesAreKept)
{
    ForEachWriter([](const Writer& writer, const kortest::ScratchDir& dir, const fs::path& target) {
        // A private file stays private.
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
        ASSERT_EQ(1, writer.write(Wide(target)));
        struct stat info;
        ASSERT_EQ(stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        const std::string written = kortest::ReadFile(target);
        EXPECT_NE(written, "old contents");

        // A target that is a link is written through; a link planted at the
        // old fixed name of the side file is never followed.
        fs::create_symlink(target, dir / "link");
        kortest::WriteFile(dir / "victim", "keep");
        fs::create_symlink(dir / "victim", target.string() + ".partial");
        kortest::WriteFile(target, "old");
        ASSERT_EQ(1, writer.write(Wide(dir / "link")));
        EXPECT_TRUE(fs::is_symlink(dir / "link"));
        EXPECT_EQ(kortest::ReadFile(target).size(), written.size());
        EXPECT_EQ(kortest::ReadFile(dir / "victim"), "keep");

        // A name that is not UTF-8 is written under exactly that name.
        const fs::path latin1 = dir / (std::string("caf\xe9-") + writer.name);
        ASSERT_EQ(1, writer.write(Wide(latin1)));
        EXPECT_EQ(kortest::ReadFile(latin1).size(), written.size());
        EXPECT_EQ(Names(dir.path()).size(), 5u);
    });
}

TEST(WriterReplacement, ReadOnlyTargetIsRefusedAsOpenWouldRefuseIt)
{
    ForEachWriter([](const Writer& writer, const kortest::ScratchDir& dir, const fs::path& target) {
        const unsigned user = kortest::UnprivilegedUser();
        ASSERT_EQ(chown(dir.path().c_str(), user, user), 0);
        ASSERT_EQ(chown(target.c_str(), user, user), 0);
        fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        EXPECT_TRUE(kortest::RunUnprivileged([&] { return writer.write(Wide(target)) == 0; }));
        EXPECT_EQ(kortest::ReadFile(target), "old contents");
        EXPECT_EQ(Names(dir.path()), std::set<std::string>{writer.name});
    });
}
