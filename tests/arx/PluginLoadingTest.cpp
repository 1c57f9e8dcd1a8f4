/*
 * Tests how the dynamic linker refuses libraries that are missing or have no acrxEntryPoint, and
 * how the arxrun host program reports exit status, errors and help. Both arxrun and libmfc.so are
 * looked up in the folder of the running test binary. The exit-status test writes scratch scripts
 * and drawings and makes a named pipe. It then runs arxrun once per case and checks the exit code
 * and that standard error contains the expected text. The help test also compares the help output
 * with the indented block in README.md.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "AcRxDynamicLinker.h"
#include "TestSupport.h"
#include "Utf8.h"

namespace {

std::filesystem::path BinDir()
{
    // /proc/self/exe is a Linux symlink to the running executable; canonical resolves it, so the
    // parent is the build folder that holds the test binary.
    return std::filesystem::canonical("/proc/self/exe").parent_path();
}

TEST(PluginLoadingTest, LibrariesThatAreNotPluginsAreRefused)
{
    AcRxDynamicLinker linker;
    const std::wstring missing = L"/nonexistent/libNothing.so";
    EXPECT_FALSE(linker.loadModule(missing));
    // The error text must name the path that failed, not only give a reason.
    EXPECT_NE(linker.lastError().find(missing), std::wstring::npos);
    EXPECT_FALSE(linker.isLoaded(missing));

    // A shared library without an entry point is opened and closed again.
    const std::wstring library = Utf8::Decode((BinDir() / "libmfc.so").string());
    EXPECT_FALSE(linker.loadModule(library));
    EXPECT_NE(linker.lastError().find(L"no acrxEntryPoint"), std::wstring::npos);
    EXPECT_FALSE(linker.isLoaded(library));
    EXPECT_FALSE(linker.unloadModule(library));
    // Unlocking a null application is refused rather than ignored.
    EXPECT_FALSE(linker.unlockApplication(nullptr));
}

TEST(PluginLoadingTest, HostProgramExitStatus)
{
    kortest::ScratchDir scratch;
    const std::string arxrun = (BinDir() / "arxrun").string();
    kortest::WriteFile(scratch / "empty.scr", "");
    kortest::WriteFile(scratch / "unknown.scr", "Nothing\n");
    // Group code 10 expects a number but gets "x", so the drawing cannot be read.
    kortest::WriteFile(scratch / "bad.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nx\n");
    kortest::WriteFile(scratch / "long.scr", "; fine\n" + std::string(100000, 'x') + "\nNothing\n");
    const std::string script = (scratch / "empty.scr").string();
    const std::string fifo = (scratch / "fifo").string();
    // A named pipe exists but is neither a folder nor a regular file, so it serves as the "not a
    // regular file" case for both -d and -s.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct
    {
        std::vector<std::string> arguments;
        // As the cases show, 0 is success, 1 means a file or plugin could not be loaded or opened,
        // and 2 means an unregistered command, an overlong script line or bad options.
        int exitCode;
        std::string message;
    } cases[] = {
        {{"-s", script}, 0, ""},
        {{"-s", (scratch / "unknown.scr").string()}, 2, ""},
        {{"-d", (scratch / "missing.dxf").string(), "-s", script}, 1, "cannot load the drawing"},
        {{"-d", (scratch / "bad.dxf").string(), "-s", script}, 1, "cannot load the drawing"},
        {{"-l", (scratch / "libMissing.so").string(), "-s", script}, 1, "cannot load"},
        {{"-s", (scratch / "missing.scr").string()}, 1, "cannot open the script"},
        {{"-d", scratch.path().string(), "-s", script},
         1,
         "cannot load the drawing " + scratch.path().string() + ": it is a folder"},
        {{"-d", "/dev/zero", "-s", script}, 1, "/dev/zero: it is not a regular file"},
        {{"-d", fifo, "-s", script}, 1, "cannot load the drawing " + fifo + ": it is not a regular file"},
        {{"-s", scratch.path().string()},
         1,
         "cannot open the script " + scratch.path().string() + ": it is a folder"},
        {{"-s", fifo}, 1, "cannot open the script " + fifo + ": it is not a regular file"},
        {{"-s", (scratch / "unknown.scr").string()}, 2, "a command that is not registered"},
        {{"-s", (scratch / "long.scr").string()},
         2,
         "arxrun: line 2 of the script is longer than 65536 bytes; the script ends before it\n"},
        {{"-x", "y"}, 2, "unknown option -x\nusage: arxrun"},
        {{"-s"}, 2, "missing value after -s\nusage: arxrun"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv{arxrun};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const kortest::CommandResult result = kortest::RunCommand(argv);
        EXPECT_EQ(result.exitCode, c.exitCode) << argv.back() << "\n" << result.err;
        // find("") returns 0, so cases with an empty message check only the exit code.
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

// Help goes to standard output with exit 0; the usage lists every option.
TEST(PluginLoadingTest, HostProgramHelp)
{
    const std::string arxrun = (BinDir() / "arxrun").string();
    for (const char* option : {"-h", "--help"}) {
        const kortest::CommandResult result = kortest::RunCommand({arxrun, option});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(
            result.out.rfind("usage: arxrun [-d DRAWING.dxf] [-l PLUGIN.so]... [-s SCRIPT.scr | -s -]", 0),
            0u)
            << result.out;
        for (const char* listed : {"-d ", "-l ", "-s ", "-o ", "--vernum ", "--registry ", "--help"})
            EXPECT_NE(result.out.find(listed), std::string::npos) << listed;
    }
    // The README shows the same text, indented, after its introducing line.
    std::istringstream readme(kortest::ReadFile(kortest::SourceDir() / "README.md"));
    std::string line, shown;
    // Skips ahead to the introducing line; if it is absent, reading ends, shown stays empty and
    // the comparison below fails.
    while (std::getline(readme, line) && line != "`arxrun --help` prints its usage:") {
    }
    std::getline(readme, line); // the blank line before the block
    // Takes each line that starts with four spaces, with the indent removed, and stops at the
    // first line without it.
    while (std::getline(readme, line) && line.rfind("    ", 0) == 0)
        shown += line.substr(4) + "\n";
    EXPECT_EQ(shown, kortest::RunCommand({arxrun, "--help"}).out);
}

} // namespace
