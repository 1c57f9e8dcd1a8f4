// Every reader of the library takes only regular files: a folder, a FIFO
// (even one that a writer is waiting on) and an endless device are refused
// at once, and a file whose name is not UTF-8 is read like any other.
#include "Kor3DM.h"
#include "KorDEM.h"
#include "KorHPGL.h"
#include "KorIGES.h"
#include "KorNC.h"
#include "KorOBJ.h"
#include "KorSTL.h"
#include "KorTXT.h"
#include "TestSupport.h"
#include "Utf8.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Reader
{
    const char* name;
    std::function<int(const CString&)> read;
};

std::vector<Reader> Readers(const fs::path& scratch)
{
    return {
        {"STL",
         [](const CString& p) {
             ON_Mesh m;
             return KorSTL::STLToMesh(p, m);
         }},
        {"OBJ",
         [](const CString& p) {
             ON_Mesh m;
             return KorOBJ::OBJToMesh(p, m);
         }},
        {"3DM",
         [](const CString& p) {
             ON_Mesh m;
             return Kor3DM::_3DMToMesh(p, m);
         }},
        {"DEM",
         [](const CString& p) {
             int rows = 0, columns = 0;
             ON_3dPointArray points;
             return KorDEM::DEMToPointMatrix(p, rows, columns, points);
         }},
        {"points",
         [](const CString& p) {
             ON_ClassArray<Kor3dPoint> points;
             return KorTXT::Read(p, 0, L",", &points);
         }},
        {"G-code",
         [](const CString& p) {
             ON_CurveArray curves;
             return KorNC::Read(p, curves);
         }},
        {"HP-GL",
         [](const CString& p) {
             ON_ClassArray<ON_Line> lines;
             ON_ClassArray<ON_Circle> circles;
             return KorHPGL::Read(p, 0, lines, circles);
         }},
        {"IGES",
         [scratch](const CString& p) {
             KorIGES iges;
             return iges.IGESTo3DM(p, CString((scratch / "out.3dm").c_str()), 4);
         }},
    };
}

} // namespace

TEST(ReaderInput, FoldersFifosAndDevicesAreRefusedAtOnce)
{
    kortest::ScratchDir dir;
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    // A writer keeps the FIFO open, so that a reader that opened it would
    // wait for data for ever rather than see its end.
    std::thread writer([&] {
        const int fd = ::open((dir / "fifo").c_str(), O_WRONLY);
        if (fd >= 0) {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            ::close(fd);
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto start = std::chrono::steady_clock::now();
    for (const Reader& reader : Readers(dir.path())) {
        for (const fs::path& path : {dir.path(), dir / "fifo", fs::path("/dev/zero")}) {
            SCOPED_TRACE(std::string(reader.name) + " " + path.string());
            EXPECT_EQ(0, reader.read(CString(path.c_str())));
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // Unblocks the writer should no reader have opened the FIFO.
    const int fd = ::open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    writer.join();
    if (fd >= 0)
        ::close(fd);
    EXPECT_FALSE(fs::exists(dir / "out.3dm"));
}

TEST(ReaderInput, NamesThatAreNotUtf8AreRead)
{
    kortest::ScratchDir dir;
    const fs::path stl = dir / "caf\xe9.stl";
    const fs::path model = dir / "caf\xe9.3dm";
    auto wide = [](const fs::path& p) { return CString(Utf8::Decode(p.string(), Utf8::Invalid::Escape)); };
    ON_Mesh mesh;
    mesh.SetVertex(0, ON_3dPoint(0, 0, 0));
    mesh.SetVertex(1, ON_3dPoint(1, 0, 0));
    mesh.SetVertex(2, ON_3dPoint(0, 1, 0));
    mesh.SetTriangle(0, 0, 1, 2);
    ASSERT_EQ(1, KorSTL::MeshToSTL(mesh, wide(stl), 1));
    ASSERT_EQ(1, Kor3DM::MeshTo3DM(mesh, wide(model), 4));
    ON_Mesh fromStl, from3dm;
    EXPECT_EQ(1, KorSTL::STLToMesh(wide(stl), fromStl));
    EXPECT_EQ(1, Kor3DM::_3DMToMesh(wide(model), from3dm));
    EXPECT_EQ(fromStl.m_F.Count(), 1);
    EXPECT_EQ(from3dm.m_F.Count(), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}
