// Helpers shared by the tests: scratch folders, the shared folder of
// independent checkers and corpus files, and running a checker.
#pragma once

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace kortest {

// The shared folder (checkers and corpus), or an empty path when it is absent.
std::filesystem::path SharedDir();
// The project's source folder, for scripts and files kept beside the tests
// (never taken from __FILE__, which a compiler cache may make relative).
std::filesystem::path SourceDir();

// Red, green and blue of an AutoCAD Color Index 1 to 255, from the palette
// written out beside the tests (an oracle independent of the code's tables).
std::array<int, 3> AciColor(int aci);

// Sets an environment variable (or, with a null value, removes it) for the
// life of the object, then puts back what was there, on every way out.
class ScopedEnv
{
  public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};

// A fresh empty folder for one test, removed when the object goes away.
class ScratchDir
{
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

  private:
    std::filesystem::path m_path;
};

// While it lives, a write that would make any file longer than the limit
// fails (EFBIG), as on a full disk.
class FileSizeLimit
{
  public:
    explicit FileSizeLimit(unsigned long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    unsigned long long m_previous;
    void (*m_previousHandler)(int);
};

// Cuts the file at path to nothing, from a thread of its own, as soon as
// this process has it mapped: as another program may while a reader is
// half-way through it.
class CutWhenMapped
{
  public:
    explicit CutWhenMapped(const std::filesystem::path& path);
    ~CutWhenMapped();
    CutWhenMapped(const CutWhenMapped&) = delete;
    CutWhenMapped& operator=(const CutWhenMapped&) = delete;
    // Stops watching; whether the file was cut while mapped.
    bool Cut();

  private:
    std::string m_path;
    std::atomic<bool> m_stop{false};
    bool m_cut = false;
    std::thread m_thread;
};

// Runs check(i) for i = 0..processes-1, each in a child process of its own,
// all at the same time; gives how many of them returned false (or died).
int FailuresInParallel(int processes, const std::function<bool(int)>& check);

// The user a check runs as when it must not be root: "nobody" (65534) when
// the tests run as root, else the current user.
unsigned UnprivilegedUser();
// Runs check in a child process as UnprivilegedUser (with its group, no
// supplementary groups); true when check returned true there.
bool RunUnprivileged(const std::function<bool()>& check);

struct CommandResult
{
    int exitCode = -1;
    std::string out; // standard output
    std::string err; // standard error
};

// Runs a program with an argument vector (no shell) and collects its output.
CommandResult RunCommand(const std::vector<std::string>& argv);

// Runs one checker of the shared interop folder on a file ("check_stl.py",
// "check_3dm.js", ...): Python checkers with Debian's /usr/bin/python3,
// JavaScript ones with node.
CommandResult RunChecker(const std::string& checker, const std::filesystem::path& file,
                         const std::vector<std::string>& extraArgs = {});

// Runs a node script kept beside the tests (a path under SourceDir()) with the
// shared folder's rhino3dm, an independent openNURBS build:
// node <script> <rhino3dm module folder> <argument>.
CommandResult RunRhino3dmScript(const std::string& script, const std::filesystem::path& argument);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

} // namespace kortest

// Skips the current test when the shared folder is absent.
#define KOR_REQUIRE_SHARED()                                                                                 \
    do {                                                                                                     \
        if (kortest::SharedDir().empty())                                                                    \
            GTEST_SKIP() << "shared folder with checkers and corpus not found next to the project";          \
    } while (0)
