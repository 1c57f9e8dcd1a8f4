/*
 * Implements ShellExecuteW by spawning the opener program directly, with the file as its only
 * argument. It then waits for the opener, and the exit status decides the result.
 */
#include "Win32Shell.h"

#include "Utf8.h"

#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <cwchar>

extern char** environ;

namespace {

HINSTANCE Result(intptr_t code)
{
    return reinterpret_cast<HINSTANCE>(code);
}

} // namespace

HINSTANCE ShellExecuteW(HWND, const wchar_t* verb, const wchar_t* file, const wchar_t*, const wchar_t*, int)
{
    if (verb && *verb && std::wcscmp(verb, L"open") != 0)
        return Result(SE_ERR_NOASSOC);
    if (!file || !*file)
        return Result(SE_ERR_FNF);
    std::string path = Utf8::Encode(file);
    // A name that starts with '-' must not be read as an option of the opener.
    if (path[0] == '-')
        path = "./" + path;
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return Result(SE_ERR_FNF);
    const char* opener = std::getenv("KOR_OPEN_COMMAND");
    std::string program = opener && *opener ? opener : "xdg-open";
    char* argv[] = {program.data(), path.data(), nullptr};
    pid_t child;
    // posix_spawnp looks the opener up on PATH. A nonzero result means the opener could not be
    // started.
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return Result(SE_ERR_NOASSOC);
    int status = 0;
    // Retries when a signal interrupts the wait, so the status read belongs to the child.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return Result(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 42 : SE_ERR_NOASSOC);
}
