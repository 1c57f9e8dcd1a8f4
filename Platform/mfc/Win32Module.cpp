/*
 * Emulates the Win32 module functions on the dynamic linker. Handles are dlopen handles cast to
 * HMODULE. A failure records a Win32 error code in a per-thread value, and GetLastError reads it
 * back. LoadLibraryW first looks for a bare name beside the calling module and only then falls
 * back to dlopen's own search. GetModuleFileNameW asks the linker for the module's path and
 * resolves it through realpath.
 */
#include "Win32Module.h"

#include "Utf8.h"

#include <climits>
#include <string>
#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace {

// The value is per thread, as on Windows, so a failure on one thread never shows in another
// thread's GetLastError.
thread_local DWORD lastError = 0;

HMODULE Fail(DWORD error)
{
    lastError = error;
    return nullptr;
}

CString RealPath(const char* path)
{
    char* resolved = realpath(path, nullptr);
    // When realpath fails, the path is used as given. Escape keeps its non-UTF-8 bytes recoverable
    // by Utf8::Encode.
    CString result(Utf8::Decode(resolved ? resolved : path, Utf8::Invalid::Escape));
    std::free(resolved);
    return result;
}

// The file of that name in the folder of the module holding the address, or
// an empty text when there is none. Looked up explicitly because dlopen
// called through a sanitizer's interceptor does not see the caller's run path.
std::string BesideModule(const void* address, const std::string& name)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return {};
    std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    // The folder keeps its slash: /opt/app/libx.so with the name libz.so gives /opt/app/libz.so.
    path.replace(slash + 1, std::string::npos, name);
    return access(path.c_str(), F_OK) == 0 ? path : std::string();
}

} // namespace

HMODULE LoadLibraryW(const wchar_t* fileName)
{
    if (!fileName || !*fileName)
        return Fail(ERROR_MOD_NOT_FOUND);
    std::string name = Utf8::Encode(fileName);
    if (name.find('/') == std::string::npos) {
        // Return address 0 lies in the caller's code, so the folder searched is the caller's
        // module, not this one.
        if (std::string beside = BesideModule(__builtin_return_address(0), name); !beside.empty())
            name = std::move(beside);
    }
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle ? reinterpret_cast<HMODULE>(handle) : Fail(ERROR_MOD_NOT_FOUND);
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    if (!module || !name) {
        lastError = ERROR_PROC_NOT_FOUND;
        return nullptr;
    }
    void* symbol = dlsym(module, name);
    if (!symbol)
        lastError = ERROR_PROC_NOT_FOUND;
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module)
{
    return module && dlclose(module) == 0 ? TRUE : FALSE;
}

BOOL GetModuleHandleExW(DWORD flags, const wchar_t* name, HMODULE* module)
{
    if (!module)
        return FALSE;
    *module = nullptr;
    void* handle = nullptr;
    if (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) {
        Dl_info info;
        if (!dladdr(name, &info) || !info.dli_fname)
            return Fail(ERROR_MOD_NOT_FOUND), FALSE;
        // With RTLD_NOLOAD, dlopen yields a handle only for a module that is already loaded; it
        // loads nothing.
        handle = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    } else {
        handle =
            name ? dlopen(Utf8::Encode(name).c_str(), RTLD_NOW | RTLD_NOLOAD) : dlopen(nullptr, RTLD_NOW);
    }
    if (!handle)
        return Fail(ERROR_MOD_NOT_FOUND), FALSE;
    // The module is loaded already; keep the count as it was unless asked.
    if (flags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT)
        dlclose(handle);
    *module = reinterpret_cast<HMODULE>(handle);
    return TRUE;
}

DWORD GetModuleFileNameW(HMODULE module, CString& path)
{
    path.Empty();
    link_map* map = nullptr;
    if (module && (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map))
        return Fail(ERROR_MOD_NOT_FOUND), 0;
    // The program's own link map entry has an empty name, so the program is named through
    // /proc/self/exe as well.
    if (!module || !map->l_name || !*map->l_name)
        path = RealPath("/proc/self/exe");
    else
        path = RealPath(map->l_name);
    return static_cast<DWORD>(path.GetLength());
}

DWORD GetLastError()
{
    return lastError;
}

void SetLastError(DWORD error)
{
    lastError = error;
}
