/*
 * Implements the shared test helpers. These find the shared and source folders and read an ACI
 * palette from a text file. They make scoped changes to the environment and to the file size
 * limit, and create scratch folders. A watcher thread truncates a file once it is mapped, and
 * checks run in child processes or external programs with their output captured. The scoped
 * classes undo in their destructors what their constructors set up, so a test that stops early
 * leaves the process as it found it.
 */
#include "TestSupport.h"

#include <fcntl.h>
#include <csignal>
#include <spawn.h>
#include <sys/resource.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace kortest {

namespace fs = std::filesystem;

fs::path SharedDir()
{
    // The folder counts only if it holds an "interop" subfolder. Any error from canonical also
    // yields an empty path, which callers treat as absent.
    fs::path dir = KOR_SHARED_DIR;
    std::error_code ec;
    if (fs::is_directory(dir / "interop", ec))
        return fs::canonical(dir, ec);
    return {};
}

fs::path SourceDir()
{
    return KOR_SOURCE_DIR;
}

std::array<int, 3> AciColor(int aci)
{
    // The palette is parsed once, on the first call. Each line reads "number r g b". Blank lines,
    // '#' lines, lines without four integers and numbers outside 1 to 255 are skipped, and
    // unlisted entries stay {-1, -1, -1}.
    static const std::vector<std::array<int, 3>> palette = [] {
        std::vector<std::array<int, 3>> colors(256, {-1, -1, -1});
        std::ifstream in(SourceDir() / "tests/common/aci_colors.txt");
        for (std::string line; std::getline(in, line);) {
            int number = 0;
            std::array<int, 3> rgb{};
            if (line.empty() || line[0] == '#' ||
                std::sscanf(line.c_str(), "%d %d %d %d", &number, &rgb[0], &rgb[1], &rgb[2]) != 4)
                continue;
            if (number >= 1 && number <= 255)
                colors[size_t(number)] = rgb;
        }
        return colors;
    }();
    // A red of -1 marks an unlisted number, so 0, 256 or a number missing from the file throws
    // rather than returning a made-up colour.
    if (aci < 1 || aci > 255 || palette[size_t(aci)][0] < 0)
        throw std::runtime_error("no palette entry for ACI " + std::to_string(aci));
    return palette[size_t(aci)];
}

namespace {

void SetOrRemove(const std::string& name, const char* value)
{
    if (value)
        setenv(name.c_str(), value, 1);
    else
        unsetenv(name.c_str());
}

} // namespace

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name)
{
    // The old value is copied because setenv may invalidate the pointer getenv returned. m_had
    // tells an unset variable from one set to an empty string.
    if (const char* old = std::getenv(name)) {
        m_had = true;
        m_old = old;
    }
    SetOrRemove(m_name, value);
}

ScopedEnv::~ScopedEnv()
{
    SetOrRemove(m_name, m_had ? m_old.c_str() : nullptr);
}

ScratchDir::ScratchDir()
{
    // mkdtemp replaces the six X's in place and creates the folder readable only by its owner.
    std::string tmpl = (fs::temp_directory_path() / "kortest-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot create a scratch folder");
    m_path = tmpl;
}

ScratchDir::~ScratchDir()
{
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    fs::remove_all(m_path, ec);
}

// The path is made canonical so it matches the absolute path that /proc/self/maps lists; this
// throws if the file does not exist.
CutWhenMapped::CutWhenMapped(const fs::path& path) : m_path(fs::canonical(path).string())
{
    m_thread = std::thread([this] {
        // The thread rereads the mapping list until a line ends with the path, truncates the file
        // to zero once, and exits. m_cut records whether truncate succeeded.
        while (!m_stop.load()) {
            std::ifstream maps("/proc/self/maps");
            for (std::string line; std::getline(maps, line);) {
                if (line.ends_with(" " + m_path)) {
                    m_cut = truncate(m_path.c_str(), 0) == 0;
                    return;
                }
            }
        }
    });
}

CutWhenMapped::~CutWhenMapped()
{
    Cut();
}

bool CutWhenMapped::Cut()
{
    // Setting m_stop ends the loop if the file was never mapped. m_cut is read only after join, so
    // it holds the thread's final value.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    return m_cut;
}

FileSizeLimit::FileSizeLimit(unsigned long long bytes)
{
    // The signal a too-long write raises is ignored, so the write just fails.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit;
    // Only the soft limit changes and the hard limit is kept; the old soft value is saved for the
    // destructor.
    getrlimit(RLIMIT_FSIZE, &limit);
    m_previous = limit.rlim_cur;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    struct rlimit limit;
    // The limit is restored before the old handler, so no over-limit write can meet a default
    // SIGXFSZ action in between.
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = m_previous;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_previousHandler);
}

int FailuresInParallel(int processes, const std::function<bool(int)>& check)
{
    std::vector<pid_t> children;
    // Each child starts its check as soon as it is forked, so the checks overlap. _exit skips the
    // atexit handlers and stdio buffers the child copied from the parent.
    for (int i = 0; i < processes; ++i) {
        const pid_t child = fork();
        if (child == 0)
            _exit(check(i) ? 0 : 1);
        if (child > 0)
            children.push_back(child);
    }
    // A fork that failed counts as a failure: 4 processes with one failed fork start at 1.
    int failures = processes - static_cast<int>(children.size());
    for (pid_t child : children) {
        int status = 0;
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++failures;
    }
    return failures;
}

unsigned UnprivilegedUser()
{
    return geteuid() == 0 ? 65534u : geteuid();
}

bool RunUnprivileged(const std::function<bool()>& check)
{
    const pid_t child = fork();
    if (child == 0) {
        // Groups are dropped before the user, because after setuid the process can no longer
        // change them. Exit code 2 on any failure reads as false in the parent.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(UnprivilegedUser()) != 0 ||
                               setuid(UnprivilegedUser()) != 0))
            _exit(2);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    // Only a normal exit with status 0 is true; a failed fork, a signal or a nonzero status gives
    // false.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

CommandResult RunCommand(const std::vector<std::string>& argv)
{
    CommandResult result;
    int outPipe[2], errPipe[2];
    // If the pipes cannot be made, exitCode stays -1. Close-on-exec leaves the child only the
    // duplicated descriptors 1 and 2.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    // Standard input comes from /dev/null so the child never waits on the test's input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write ends; while it held them, reads would never see end of file.
    close(outPipe[1]);
    close(errPipe[1]);
    if (rc == 0) {
        // Drain both pipes together so a chatty child never blocks.
        pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
        std::string* sinks[2] = {&result.out, &result.err};
        int open = 2;
        char buf[65536];
        // Each pipe is read until read returns 0 or an error, then set to -1 so poll ignores it.
        // The loop ends once both pipes are closed.
        while (open > 0 && poll(fds, 2, -1) > 0) {
            for (int i = 0; i < 2; ++i) {
                if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                    continue;
                ssize_t n = read(fds[i].fd, buf, sizeof buf);
                if (n > 0) {
                    sinks[i]->append(buf, size_t(n));
                } else {
                    fds[i].fd = -1;
                    --open;
                }
            }
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // Death by a signal is reported as 128 + the signal number, so SIGKILL (9) gives 137. A
        // failed spawn leaves -1.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    close(outPipe[0]);
    close(errPipe[0]);
    return result;
}

CommandResult RunChecker(const std::string& checker, const fs::path& file,
                         const std::vector<std::string>& extraArgs)
{
    fs::path script = SharedDir() / "interop" / checker;
    std::vector<std::string> argv;
    // A ".js" script runs under node from PATH and anything else under /usr/bin/python3. The file
    // goes after the extra arguments.
    if (script.extension() == ".js")
        argv = {"node", script.string()};
    else
        argv = {"/usr/bin/python3", script.string()};
    argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
    argv.push_back(file.string());
    return RunCommand(argv);
}

CommandResult RunRhino3dmScript(const std::string& script, const fs::path& argument)
{
    const fs::path module = SharedDir() / "interop" / "node_modules" / "rhino3dm";
    return RunCommand({"node", (SourceDir() / script).string(), module.string(), argument.string()});
}

std::string ReadFile(const fs::path& path)
{
    // Binary mode returns bytes unchanged; a file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    // Opening truncates any existing file, so it ends up holding exactly these bytes.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

} // namespace kortest
