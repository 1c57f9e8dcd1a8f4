// The export end to end through the host program: the example drawing and
// script, and a plug-in installed in a folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Resolves the running test binary through /proc/self/exe, so arxrun and libMeshfold.so are found
// beside it whatever the working directory is.
fs::path BinDir()
{
    return fs::canonical("/proc/self/exe").parent_path();
}

// Runs the command through /bin/sh -c, so cd, mkdir, ulimit, exec and && chains can be used;
// callers quote each path with Quoted.
kortest::CommandResult Shell(const std::string& command)
{
    return kortest::RunCommand({"/bin/sh", "-c", command});
}

// Wraps the path in single quotes, so spaces in the scratch or source paths stay one shell word.
std::string Quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

TEST(ExampleExportTest, ExampleDrawingExportsEveryMeshInItsColour)
{
    KOR_REQUIRE_SHARED();
    kortest::ScratchDir scratch;
    const fs::path examples = kortest::SourceDir() / "examples";
    const kortest::CommandResult run =
        Shell("cd " + Quoted(scratch.path()) + " && mkdir out && " + Quoted(BinDir() / "arxrun") + " -d " +
              Quoted(examples / "drawing.dxf") + " -l " + Quoted(BinDir() / "libMeshfold.so") + " -s " +
              Quoted(examples / "export.scr") + " --registry registry");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "");
    // Nine objects are reported as selected while eight meshes are exported, which matches the
    // eight entries of expected below.
    EXPECT_NE(run.out.find("9 found"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Successfully exported 8 meshes to a VTK file"), std::string::npos) << run.out;

    const fs::path vtk = scratch / "out/drawing.vtk";
    const kortest::CommandResult check = kortest::RunChecker("check_vtk.py", vtk);
    ASSERT_EQ(check.exitCode, 0) << check.err;
    const auto summary = nlohmann::json::parse(check.out);
    EXPECT_EQ(summary["dataset"], "POLYDATA");
    EXPECT_EQ(summary["encoding"], "ascii");

    // Each mesh, read back by VTK: its cell count (faces and meshes exactly,
    // solids tessellated) and its one colour, from ACI, by layer, true colour.
    const kortest::CommandResult dump = kortest::RunCommand(
        {"/usr/bin/python3", (kortest::SourceDir() / "tests/Gridlet/vtk_dump.py").string(), vtk.string()});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    const auto data = nlohmann::json::parse(dump.out);
    const auto& index = data["cell_data"]["MeshIndex"]["values"];
    const auto& colors = data["cell_data"]["Colors"]["values"];
    // Colors holds three values (RGB) per cell, so its length must be three times that of
    // MeshIndex.
    ASSERT_EQ(colors.size(), 3 * index.size());
    std::map<int, int> cells;
    std::map<int, std::array<int, 3>> colorOf;
    // Counts cells per mesh index. emplace records the first colour seen for a mesh and returns
    // the stored one on later cells, so any cell whose colour differs from it fails.
    for (size_t cell = 0; cell < index.size(); ++cell) {
        const int mesh = index[cell];
        ++cells[mesh];
        const std::array<int, 3> color{colors[3 * cell], colors[3 * cell + 1], colors[3 * cell + 2]};
        if (colorOf.emplace(mesh, color).first->second != color)
            ADD_FAILURE() << "mesh " << mesh << " has more than one colour";
    }
    const struct
    {
        const char* what;
        int cells; // 0: tessellated, any number
        std::array<int, 3> color;
    } expected[] = {
        {"face, red by layer", 1, {255, 0, 0}},
        {"face, yellow by index", 1, {255, 255, 0}},
        {"polyface mesh, blue by layer", 5, {0, 0, 255}},
        {"polygon mesh 8 x 6, orange by index", 35, {255, 128, 0}},
        {"box, green by layer", 12, {0, 255, 0}},
        {"cylinder, true colour", 0, {224, 112, 32}},
        {"sphere below zero, magenta by index", 0, {255, 0, 255}},
        {"torus body, cyan by layer", 0, {0, 255, 255}},
    };
    // There must be exactly eight distinct mesh indices. The loop below also assumes they are 0 to
    // 7, in the order of expected.
    ASSERT_EQ(cells.size(), std::size(expected));
    // cells[mesh] inserts a zero for an index that never appeared, and the EXPECT_GT below then
    // reports it.
    for (int mesh = 0; mesh < static_cast<int>(std::size(expected)); ++mesh) {
        const auto& e = expected[mesh];
        // Exact counts come from the geometry: an 8 x 6 polygon mesh has (8-1)*(6-1) = 35 quads,
        // and the box is 6 sides of 2 triangles each, 12. Tessellated solids have 0 here, so only
        // a positive count is required.
        if (e.cells) {
            EXPECT_EQ(cells[mesh], e.cells) << e.what;
        }
        EXPECT_GT(cells[mesh], 0) << e.what;
        for (int k = 0; k < 3; ++k) // one step of tolerance for the palette's rounding
            EXPECT_NEAR(colorOf[mesh][k], e.color[k], 1) << e.what;
    }
}

// A script that ends while the export waits for a selection, or inside its
// save or options dialog, fails, and standard error names what waited.
TEST(ExampleExportTest, ScriptEndingAtAPromptSaysWhy)
{
    // Each script stops one step later than the one before: at the selection prompt, after the
    // selection in the save dialog, and after the file name and format in the options dialog.
    const struct
    {
        const char* script;
        const char* error;
    } cases[] = {
        {"Meshfold\n", "arxrun: the script ended while a prompt was waiting: \"Select objects: \""},
        {"Meshfold\nALL\n\n", "arxrun: the script ended while the dialog \"Save As\" was waiting"},
        {"Meshfold\nALL\n\nout.vtk\nASCII\n",
         "arxrun: the script ended while the dialog \"Meshfold for AutoCAD Options\" was waiting"},
    };
    for (const auto& c : cases) {
        // A fresh scratch folder per case keeps the registry written by one run from affecting the
        // next.
        kortest::ScratchDir scratch;
        kortest::WriteFile(scratch / "waits.scr", c.script);
        const kortest::CommandResult run = kortest::RunCommand(
            {(BinDir() / "arxrun").string(), "-d",
             (kortest::SourceDir() / "examples" / "drawing.dxf").string(), "-l",
             (BinDir() / "libMeshfold.so").string(), "-s", (scratch / "waits.scr").string(), "--registry",
             (scratch / "registry").string()});
        // Exit status 2 is the failure expected when the script ends while something is still
        // waiting.
        EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

// Under a file-size limit the export fails with the writer's message rather
// than a signal, and leaves nothing in the output folder.
TEST(ExampleExportTest, ExportStoppedByAFileSizeLimitSaysSoAndLeavesNothing)
{
    kortest::ScratchDir scratch;
    const fs::path examples = kortest::SourceDir() / "examples";
    // exec replaces the shell with arxrun, so the status seen here is arxrun's own while it still
    // runs under the file-size limit that ulimit sets.
    const kortest::CommandResult run =
        Shell("cd " + Quoted(scratch.path()) + " && mkdir out && ulimit -f 4 && exec " +
              Quoted(BinDir() / "arxrun") + " -d " + Quoted(examples / "drawing.dxf") + " -l " +
              Quoted(BinDir() / "libMeshfold.so") + " -s " + Quoted(examples / "export.scr") +
              " --registry registry");
    // The status stays 0: the write failure is reported in the output instead of killing the
    // process.
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Unable to write to VTK file"), std::string::npos) << run.out;
    // An empty "out" folder shows that no partial drawing.vtk was left behind.
    EXPECT_TRUE(fs::is_empty(scratch / "out"));
}

// A plug-in path that is not UTF-8 names the file it names.
TEST(ExampleExportTest, PluginPathThatIsNotUtf8Loads)
{
    kortest::ScratchDir scratch;
    // The \xff byte makes the file name invalid UTF-8. The name is a symbolic link to the real
    // library.
    const fs::path plugin = scratch / "plug\xff.so";
    fs::create_symlink(BinDir() / "libMeshfold.so", plugin);
    // An empty script keeps the run to loading the plug-in and exiting.
    kortest::WriteFile(scratch / "empty.scr", "");
    const kortest::CommandResult run = kortest::RunCommand(
        {"/usr/bin/env", "LD_LIBRARY_PATH=" + BinDir().string(), "KOR_OPEN_COMMAND=/bin/true",
         (BinDir() / "arxrun").string(), "-l", plugin.string(), "-s", (scratch / "empty.scr").string(),
         "--registry", (scratch / "registry").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(ExampleExportTest, PluginInALongFolderLooksForItsMenuAndHelpThere)
{
    kortest::ScratchDir scratch;
    // A folder path far longer than 260 characters, holding only the plug-in.
    fs::path folder = scratch.path();
    // Appends 25-character segments until the path reaches at least 400 characters.
    while (folder.string().size() < 400)
        folder /= "a folder with a long name";
    fs::create_directories(folder);
    fs::copy_file(BinDir() / "libMeshfold.so", folder / "libMeshfold.so");
    // No drawing is given here, and the only command run is MeshfoldHelp.
    kortest::WriteFile(scratch / "help.scr", "MeshfoldHelp\n");

    const kortest::CommandResult run =
        kortest::RunCommand({"/usr/bin/env", "LD_LIBRARY_PATH=" + BinDir().string(),
                             "KOR_OPEN_COMMAND=/bin/true", (BinDir() / "arxrun").string(), "-l",
                             (folder / "libMeshfold.so").string(), "-s", (scratch / "help.scr").string()});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // Only the library was copied into the folder, so both messages must fail there. The first
    // must quote the full long folder path, which shows the plug-in looked for its files beside
    // itself.
    EXPECT_NE(run.out.find("Cannot open menu file \"" + (folder / "Meshfold.mnu").string() + "\"."),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(
                  "Meshfold for AutoCAD 2009 version 1.0: Error displaying Meshfold for AutoCAD help file."),
              std::string::npos)
        << run.out;
}

// The example script says whether the export worked: it runs here with a
// stand-in for arxrun in a copy of the examples folder.
TEST(ExampleExportTest, RunScriptFailsWhenNoFileWasWritten)
{
    // arxrun is the shell body written into bin/arxrun; says is text expected somewhere in
    // standard output or standard error.
    struct Case
    {
        const char* arxrun;
        int exitCode;
        const char* says;
    };
    // A non-empty file counts as success; no file, an empty file and a non-zero status each make
    // the script exit 1, the last naming the status.
    const Case cases[] = {
        {"mkdir -p out && echo data > out/drawing.vtk", 0, "The VTK file is "},
        {"exit 0", 1, "The export failed: no VTK file was written"},
        {": > out/drawing.vtk", 1, "The export failed: no VTK file was written"},
        {"exit 3", 1, "The export failed: arxrun ended with status 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arxrun);
        kortest::ScratchDir scratch;
        // bin and examples are created side by side, and run-export.sh is given the bin folder as
        // its argument.
        fs::create_directories(scratch / "bin");
        fs::create_directories(scratch / "examples");
        fs::copy_file(kortest::SourceDir() / "examples" / "run-export.sh",
                      scratch / "examples" / "run-export.sh");
        kortest::WriteFile(scratch / "bin" / "arxrun", std::string("#!/bin/sh\n") + c.arxrun + "\n");
        // owner_all makes the written arxrun executable; without it the script could not run it.
        fs::permissions(scratch / "bin" / "arxrun", fs::perms::owner_all);
        const auto run = kortest::RunCommand(
            {"/bin/sh", (scratch / "examples" / "run-export.sh").string(), (scratch / "bin").string()});
        EXPECT_EQ(run.exitCode, c.exitCode);
        // The message may go to either stream, so both are searched together.
        EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << run.out << run.err;
    }
}

} // namespace
