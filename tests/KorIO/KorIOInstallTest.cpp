// The library installed with cmake --install, and programs built against
// the installed copy with find_package, run from there as a user runs them.
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Runs one command and fails the current test if it exits with anything but 0. The failure text
// names the first two arguments and shows both outputs, so every caller passes at least two
// arguments.
void RunStep(const std::vector<std::string>& argv)
{
    const kortest::CommandResult result = kortest::RunCommand(argv);
    // An ASSERT in a helper returns only from the helper. That is why each call in SetUp is
    // wrapped in ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(0, result.exitCode) << argv[0] << " " << argv[1] << "\n" << result.out << result.err;
}

// Every test gets a fresh scratch folder that holds the install prefix, the consumer's source and
// its build. SetUp installs first, then configures, then builds, because each step needs what the
// one before it left.
class KorIOInstall : public ::testing::Test
{
  protected:
    // Installs the component and builds the consumer programs against it.
    void SetUp() override
    {
        // The programs' sources lie beside this test under names the
        // project's build does not pick up.
        const fs::path consumer = KORIO_CONSUMER_DIR, source = m_dir / "source";
        fs::create_directories(source);
        // The template becomes the CMakeLists.txt of a standalone project, so the consumer is
        // configured apart from this project's own build.
        kortest::WriteFile(source / "CMakeLists.txt", kortest::ReadFile(consumer / "CMakeLists.txt.in"));
        for (const char* file : {"stl2model.cpp", "roundtrip.cpp"})
            kortest::WriteFile(source / file, kortest::ReadFile(consumer / file));
        // Without the wrapper, a failed install would not stop SetUp. The next steps would then
        // configure against an incomplete prefix.
        ASSERT_NO_FATAL_FAILURE(
            RunStep({"cmake", "--install", KORIO_BUILD_DIR, "--component", "KorIO", "--prefix", Prefix()}));

        // CMAKE_PREFIX_PATH points find_package at the scratch prefix and nowhere else. The
        // compiler flag is built by joining the string literal with the macro.
        std::vector<std::string> configure = {"cmake", "-S", source.string(), "-B", Build(), "-G", "Ninja",
                                              "-DCMAKE_PREFIX_PATH=" + Prefix(),
                                              "-DCMAKE_CXX_COMPILER=" KORIO_CXX_COMPILER};
        if (KORIO_SANITIZE) {
            // As for this test's own program: the sanitizer's dlopen sees the
            // program's old-style RPATH only.
            configure.push_back("-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined");
            // --disable-new-dtags makes the linker write DT_RPATH instead of DT_RUNPATH.
            configure.push_back("-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined -Wl,--disable-new-dtags");
        }
        ASSERT_NO_FATAL_FAILURE(RunStep(configure));
        ASSERT_NO_FATAL_FAILURE(RunStep({"cmake", "--build", Build()}));
    }

    std::string Prefix() const { return (m_dir / "prefix").string(); }
    std::string Build() const { return (m_dir / "build").string(); }
    // The programs are given the scratch folder itself for their input and output files.
    std::string Files() const { return m_dir.path().string(); }

    kortest::ScratchDir m_dir;
};

// The expected output is compared in full. The last line shows a message box's text arriving on
// standard output, and standard error must stay empty.
TEST_F(KorIOInstall, ProgramsBuildWithoutAStandardAndRoundTripStl3dmAndRp)
{
    const kortest::CommandResult run = kortest::RunCommand({Build() + "/roundtrip", Files()});
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_EQ("STL 4 \n3DM 4 \nRP 4 \nbox roundtrip: Kor3DM::ReadStart(): A read is already active\n", run.out);
    EXPECT_EQ("", run.err) << "routed message boxes reach no terminal";

    const std::string model = Files() + "/converted.3dm";
    // The input shape.stl is looked up in the same folder that roundtrip was given, and this run
    // comes after roundtrip.
    const kortest::CommandResult convert = kortest::RunCommand({Build() + "/stl2model", Files() + "/shape.stl", model});
    EXPECT_EQ(0, convert.exitCode) << convert.out << convert.err;
    EXPECT_EQ("4 faces\n", convert.out);
    EXPECT_TRUE(fs::is_regular_file(model));

    const kortest::CommandResult missing =
        kortest::RunCommand({Build() + "/stl2model", Files() + "/missing.stl", model});
    // A missing input ends the program with 1, and the reader's error text goes to standard
    // output.
    EXPECT_EQ(1, missing.exitCode);
    EXPECT_EQ("STL: Unable to read STL file\n", missing.out);
}

TEST_F(KorIOInstall, PackageHoldsThePublicHeadersTheToolkitAndVersionedLibraries)
{
    const fs::path prefix = Prefix();
    const fs::path lib = prefix / KORIO_INSTALL_LIBDIR;
    // The unversioned name, the versioned library, the DLL and the package config all sit under
    // the library directory.
    for (const char* name : {"libKorIO.so", "libKorIO.so.1", "Lamellon80Ux64.dll", "cmake/KorIO/KorIOConfig.cmake"})
        EXPECT_TRUE(fs::exists(lib / name)) << name;
    for (const char* header : {"KorSTL.h", "Kor3DM.h", "KorRP.h", "KorIOExport.h"})
        EXPECT_TRUE(fs::exists(prefix / "include/KorIO" / header)) << header;
    // These headers exist in the source tree but must not be installed.
    for (const char* header : {"StlReader.h", "MappedBytes.h", "TextPieceReader.h", "CKorIO90App.h"})
        EXPECT_FALSE(fs::exists(prefix / "include/KorIO" / header)) << header << " is internal";
}

// The README's example is the consumer this test builds, letter for letter.
TEST(KorIOReadme, UseItExampleIsTheInstalledConsumer)
{
    const std::string readme = kortest::ReadFile(kortest::SourceDir() / "Libraries/KorIO/README.md");
    const std::string example = kortest::ReadFile(fs::path(KORIO_CONSUMER_DIR) / "stl2model.cpp");
    // The fence text is joined straight after the file's contents, so the match only works if the
    // example file ends with a line break.
    EXPECT_NE(readme.find("```cpp\n" + example + "```\n"), std::string::npos);
}

} // namespace
