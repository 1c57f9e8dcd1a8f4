// The library installed with cmake --install, and a program built against
// the installed copy with find_package, run from there.
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

void RunStep(const std::vector<std::string>& argv)
{
    const kortest::CommandResult result = kortest::RunCommand(argv);
    ASSERT_EQ(0, result.exitCode) << argv[0] << " " << argv[1] << "\n" << result.out << result.err;
}

TEST(KorIOInstall, ProgramBuildsAndRunsAgainstTheInstalledLibrary)
{
    kortest::ScratchDir dir;
    const std::string prefix = (dir / "prefix").string(), build = (dir / "build").string();
    // The program's sources lie beside this test under names the project's
    // build does not pick up.
    const std::filesystem::path consumer = KORIO_CONSUMER_DIR, source = dir / "source";
    std::filesystem::create_directories(source);
    kortest::WriteFile(source / "CMakeLists.txt", kortest::ReadFile(consumer / "CMakeLists.txt.in"));
    kortest::WriteFile(source / "main.cpp", kortest::ReadFile(consumer / "main.cpp"));
    ASSERT_NO_FATAL_FAILURE(
        RunStep({"cmake", "--install", KORIO_BUILD_DIR, "--component", "KorIO", "--prefix", prefix}));

    std::vector<std::string> configure = {"cmake",
                                          "-S",
                                          source.string(),
                                          "-B",
                                          build,
                                          "-G",
                                          "Ninja",
                                          "-DCMAKE_PREFIX_PATH=" + prefix,
                                          "-DCMAKE_CXX_COMPILER=" KORIO_CXX_COMPILER};
    if (KORIO_SANITIZE) {
        configure.push_back("-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined");
        configure.push_back("-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined");
    }
    ASSERT_NO_FATAL_FAILURE(RunStep(configure));
    ASSERT_NO_FATAL_FAILURE(RunStep({"cmake", "--build", build}));

    const kortest::CommandResult run = kortest::RunCommand({build + "/korio_consumer", dir.path().string()});
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_EQ("facets 1\n", run.out);
}

} // namespace
