// The RP toolkit through its two exported functions, loaded as programs load
// it: by file name at run time.
#include "BinaryStl.h"
#include "TestSupport.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using ConvertFileFn = int (*)(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, wchar_t*);
using IsPasswordValidFn = int (*)(const wchar_t*, const wchar_t*);

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string Text(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Two tetrahedra apart, so the package holds two shells.
std::vector<float> TwoTetrahedra()
{
    // Two tetrahedra four units apart in x, as flat triangle corners: 2 bodies × 4 faces × 3
    // corners × 3 floats gives 72 floats.
    std::vector<float> t;
    for (float shift : {0.0f, 5.0f}) {
        const float p[4][3] = {{shift, 0, 0}, {shift + 1, 0, 0}, {shift, 1, 0}, {shift, 0, 1.5f}};
        for (auto face : {std::array{0, 2, 1}, std::array{0, 1, 3}, std::array{0, 3, 2}, std::array{1, 2, 3}})
            for (int k : face)
                t.insert(t.end(), p[k], p[k] + 3);
    }
    return t;
}

class ToolkitTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // RTLD_NOW resolves every symbol at load time, so a library with missing symbols fails
        // here and not later in a test; RTLD_LOCAL keeps its symbols out of the global lookup.
        m_module = dlopen("Lamellon80Ux64.dll", RTLD_NOW | RTLD_LOCAL);
        // An ASSERT in SetUp ends the test before its body runs, so the body never calls through
        // null pointers.
        ASSERT_NE(m_module, nullptr) << dlerror();
        m_convert = reinterpret_cast<ConvertFileFn>(dlsym(m_module, "ConvertFile"));
        m_valid = reinterpret_cast<IsPasswordValidFn>(dlsym(m_module, "IsPasswordValid"));
        ASSERT_NE(m_convert, nullptr);
        ASSERT_NE(m_valid, nullptr);
    }
    void TearDown() override
    {
        // m_module stays null when dlopen failed, and dlclose must not get null.
        if (m_module)
            dlclose(m_module);
    }

    // ConvertFile's result and the text in its buffer.
    std::pair<int, std::wstring> Convert(const fs::path& source, const fs::path& target,
                                         const wchar_t* sourcePw, const wchar_t* targetPw)
    {
        wchar_t error[300];
        // Fills the buffer with '#' so that any write beyond the toolkit's limit shows up as a
        // changed sentinel.
        std::fill(std::begin(error), std::end(error), L'#');
        const int result =
            m_convert(source.wstring().c_str(), target.wstring().c_str(), sourcePw, targetPw, error);
        const size_t length = std::wcslen(error);
        // At most 255 characters plus the terminator fit in the 256 the toolkit may use.
        EXPECT_LT(length, 256u);
        // Index 256 is the first character beyond those 256, so it must still hold the sentinel.
        EXPECT_EQ(error[256], L'#') << "the toolkit wrote beyond its 256 characters";
        return {result, std::wstring(error, length)};
    }

    std::vector<float> StlTriangles(const fs::path& path)
    {
        std::vector<float> triangles;
        // A target that is not a parseable binary STL fails the test here and returns whatever
        // Parse left.
        EXPECT_TRUE(BinaryStl::Parse(Bytes(kortest::ReadFile(path)), triangles));
        return triangles;
    }

    void WriteStl(const fs::path& path, const std::vector<float>& triangles)
    {
        // Builds a binary STL from the flat triangle list and writes it byte for byte.
        kortest::WriteFile(path, Text(BinaryStl::Build(triangles)));
    }

    kortest::ScratchDir m_dir;
    void* m_module = nullptr;
    ConvertFileFn m_convert = nullptr;
    IsPasswordValidFn m_valid = nullptr;
};

TEST_F(ToolkitTest, PlainRpIsA3mfPackageThatOtherReadersOpenAndThatConvertsBack)
{
    WriteStl(m_dir / "in.stl", TwoTetrahedra());
    auto [written, text] = Convert(m_dir / "in.stl", m_dir / "part.rp", L"", L"");
    ASSERT_EQ(written, 1) << std::string(text.begin(), text.end());
    EXPECT_EQ(text, L"");
    // A plain RP file begins with the zip local file signature.
    EXPECT_EQ(kortest::ReadFile(m_dir / "part.rp").substr(0, 4), std::string("PK\3\4", 4));
    EXPECT_EQ(m_valid((m_dir / "part.rp").wstring().c_str(), L""), 1);
    // A plain file is reported as valid whatever password is given, empty or not.
    EXPECT_EQ(m_valid((m_dir / "part.rp").wstring().c_str(), L"any"), 1);

    // Independent readers: the zip archive is sound and its model part is XML
    // with the corners shared (4 per tetrahedron) and all 8 triangles.
    const std::string rp = (m_dir / "part.rp").string();
    // unzip -tq tests every entry of the archive; exit code 0 means all of them read back intact.
    EXPECT_EQ(kortest::RunCommand({"unzip", "-tq", rp}).exitCode, 0);
    const auto model = kortest::RunCommand({"unzip", "-p", rp, "3D/3dmodel.model"});
    ASSERT_EQ(model.exitCode, 0);
    kortest::WriteFile(m_dir / "model.xml", model.out);
    const std::string xml = (m_dir / "model.xml").string();
    // Counts elements by local name with XPath, so the 3MF namespace needs no prefix.
    const auto count = [&](const char* what) {
        return kortest::RunCommand(
                   {"xmllint", "--xpath", std::string("count(//*[local-name()='") + what + "'])", xml})
            .out;
    };
    // Eight vertices, against the 24 corners in the STL: four shared corners per tetrahedron.
    EXPECT_EQ(count("vertex"), "8\n");
    EXPECT_EQ(count("triangle"), "8\n");
    EXPECT_EQ(count("item"), "1\n");
    EXPECT_NE(model.out.find("unit=\"millimeter\""), std::string::npos);

    auto [read, readText] = Convert(m_dir / "part.rp", m_dir / "out.stl", L"", L"");
    ASSERT_EQ(read, 1);
    // Equal float lists show the round trip keeps the triangles, their order and their corner
    // order.
    EXPECT_EQ(StlTriangles(m_dir / "out.stl"), TwoTetrahedra());
}

TEST_F(ToolkitTest, PackagesOfOtherProgramsArePlacedByBuildItemsAndComponents)
{
    // Item 1 scales a tetrahedron by 2; item 2 is a components object that
    // moves it by (10, 0, 0), placed by (0, 5, 0).
    auto [result, text] =
        Convert(fs::path(LAMELLON_FIXTURES) / "placed-tetrahedra.3mf", m_dir / "out.stl", L"", L"");
    ASSERT_EQ(result, 1) << std::string(text.begin(), text.end());
    const std::vector<float> t = StlTriangles(m_dir / "out.stl");
    // Two placed tetrahedra: 8 triangles of 9 floats each.
    ASSERT_EQ(t.size(), 8u * 9);
    // The first triangle of item 1 is scaled by 2: (0,1,0) becomes (0,2,0) and (1,0,0) becomes
    // (2,0,0).
    EXPECT_EQ(std::vector<float>(t.begin(), t.begin() + 9), (std::vector<float>{0, 0, 0, 0, 2, 0, 2, 0, 0}));
    // Floats 36 to 44 are the first triangle of item 2, unscaled and moved by (10,0,0) and then
    // (0,5,0): (0,0,0) becomes (10,5,0).
    EXPECT_EQ(std::vector<float>(t.begin() + 36, t.begin() + 45),
              (std::vector<float>{10, 5, 0, 10, 6, 0, 11, 5, 0}));
}

TEST_F(ToolkitTest, PasswordSealsTheContentAndOnlyThatPasswordOpensIt)
{
    WriteStl(m_dir / "in.stl", TwoTetrahedra());
    // A password with non-ASCII characters checks that wide characters survive the conversion into
    // the key.
    ASSERT_EQ(Convert(m_dir / "in.stl", m_dir / "secret.rp", L"", L"Gr\u00fcn-\u6f22").first, 1);
    const std::string sealed = kortest::ReadFile(m_dir / "secret.rp");
    EXPECT_EQ(sealed.substr(0, 8), std::string("LMLNRPE\0", 8));
    // Finding no model part name in the file shows that the zip directory is sealed too.
    EXPECT_EQ(sealed.find("3dmodel"), std::string::npos) << "package names readable without the password";

    const std::wstring path = (m_dir / "secret.rp").wstring();
    EXPECT_EQ(m_valid(path.c_str(), L"Gr\u00fcn-\u6f22"), 1);
    // A password that differs in one character, with u in place of the umlaut, is refused.
    EXPECT_EQ(m_valid(path.c_str(), L"Grun-\u6f22"), 0);
    EXPECT_EQ(m_valid(path.c_str(), L""), 0);
    EXPECT_EQ(m_valid(path.c_str(), nullptr), 0);

    auto [wrong, text] = Convert(m_dir / "secret.rp", m_dir / "out.stl", L"wrong", L"");
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(text, L"Invalid password, or the RP file is damaged");
    // A refused password creates no target at all.
    EXPECT_FALSE(fs::exists(m_dir / "out.stl"));

    ASSERT_EQ(Convert(m_dir / "secret.rp", m_dir / "out.stl", L"Gr\u00fcn-\u6f22", L"").first, 1);
    EXPECT_EQ(StlTriangles(m_dir / "out.stl"), TwoTetrahedra());
}

TEST_F(ToolkitTest, FailuresGiveTheirReasonAndLeaveTheTargetAlone)
{
    WriteStl(m_dir / "in.stl", TwoTetrahedra());
    // An ASCII STL holding one facet, which the converter does not take as a source.
    kortest::WriteFile(m_dir / "ascii.stl", "solid x\nfacet normal 0 0 1\nendsolid x\n");
    // The zip signature followed by 500 filler bytes: it looks like a plain RP file but is no
    // readable package.
    kortest::WriteFile(m_dir / "bad.rp", std::string("PK\3\4", 4) + std::string(500, 'x'));
    // The envelope's eight-byte mark followed by only four more bytes.
    kortest::WriteFile(m_dir / "cut.rp", std::string("LMLNRPE\0\1\0\0\0", 12));
    kortest::WriteFile(m_dir / "target", "older");
    fs::create_directory(m_dir / "folder");
    struct Case
    {
        fs::path source, target;
        std::wstring text;
    } cases[] = {
        {m_dir / "missing.rp", m_dir / "target", L"Unable to open source file"},
        {m_dir / "folder", m_dir / "target", L"Unable to open source file"},
        {m_dir / "ascii.stl", m_dir / "target", L"Source is neither an RP file nor a binary STL file"},
        {m_dir / "bad.rp", m_dir / "target", L"RP file is not a readable 3MF package"},
        {m_dir / "cut.rp", m_dir / "target", L"RP file is damaged"},
        {m_dir / "in.stl", m_dir / "no-folder" / "x.rp", L"Unable to write target file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.filename().string());
        auto [result, text] = Convert(c.source, c.target, L"", L"");
        EXPECT_EQ(result, 0);
        // Only the start of the text is compared, so a reason may carry more detail after it.
        EXPECT_EQ(text.substr(0, c.text.size()), c.text);
        // The same older target is checked after each case, although only the first five cases aim
        // at it.
        EXPECT_EQ(kortest::ReadFile(m_dir / "target"), "older");
    }
    // A null source with null passwords and a null error buffer still returns 0.
    EXPECT_EQ(m_convert(nullptr, L"x", nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(m_valid(nullptr, nullptr), 1);
    // A file that is not an envelope needs no password, so the check passes and the damage is
    // reported only by a conversion.
    EXPECT_EQ(m_valid((m_dir / "bad.rp").wstring().c_str(), L"x"), 1) << "left to ConvertFile to report";
    // A target name of the longest length a folder takes.
    const fs::path longName = m_dir / (std::string(250, 'n') + ".rp");
    // 250 characters plus ".rp" gives 253, within the 255 bytes most Linux file systems allow for
    // a name.
    EXPECT_EQ(Convert(m_dir / "in.stl", longName, L"", L"").first, 1);
    fs::remove(longName);
    // Only the target changed; no half-written files beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.path()), fs::directory_iterator()), 6);
}

TEST_F(ToolkitTest, EmptyAndDegenerateMeshesMakeValidPackages)
{
    // A facet whose corners coincide covers nothing and is left out.
    std::vector<float> triangles = TwoTetrahedra();
    // The facet's first two corners are both (1,1,1), so its area is zero.
    triangles.insert(triangles.end(), {1, 1, 1, 1, 1, 1, 2, 2, 2});
    for (const auto& mesh : {std::vector<float>{}, triangles}) {
        WriteStl(m_dir / "in.stl", mesh);
        ASSERT_EQ(Convert(m_dir / "in.stl", m_dir / "x.rp", L"", L"").first, 1);
        EXPECT_EQ(kortest::RunCommand({"unzip", "-tq", (m_dir / "x.rp").string()}).exitCode, 0);
        ASSERT_EQ(Convert(m_dir / "x.rp", m_dir / "out.stl", L"", L"").first, 1);
        // The empty mesh gives 0 floats; the other gives 72, because the zero-area facet is
        // dropped.
        EXPECT_EQ(StlTriangles(m_dir / "out.stl").size(), mesh.empty() ? 0u : TwoTetrahedra().size());
    }
}

TEST_F(ToolkitTest, TargetLinkIsWrittenThroughAndFifoSourceRefused)
{
    WriteStl(m_dir / "in.stl", TwoTetrahedra());
    kortest::WriteFile(m_dir / "real.stl", "old");
    fs::create_symlink(m_dir / "real.stl", m_dir / "link.stl");
    ASSERT_EQ(Convert(m_dir / "in.stl", m_dir / "x.rp", L"", L"").first, 1);
    // Converting into a symbolic link replaces the file it points to and keeps the link itself.
    ASSERT_EQ(Convert(m_dir / "x.rp", m_dir / "link.stl", L"", L"").first, 1);
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.stl"));
    EXPECT_EQ(StlTriangles(m_dir / "real.stl").size(), TwoTetrahedra().size());

    // A FIFO as source is refused at once, even with a writer waiting on it.
    ASSERT_EQ(mkfifo((m_dir / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(Convert(m_dir / "fifo", m_dir / "y.stl", L"", L""),
              std::make_pair(0, std::wstring(L"Unable to open source file")));
    // The refused source creates no target.
    EXPECT_FALSE(fs::exists(m_dir / "y.stl"));
}

} // namespace
