// Loading libraries at run time and naming loaded modules, over dlopen.
#pragma once

#include "CString.h"
#include "WinTypes.h"

// Loads a library by path, or by a bare file name: first in the folder of the
// module that calls, then where the dynamic linker searches (run paths and
// the system's folders), never in the current folder. nullptr on failure.
HMODULE LoadLibraryW(const wchar_t* fileName);
FARPROC GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);

#define GET_MODULE_HANDLE_EX_FLAG_PIN 0x1u
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x2u
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x4u
// With FROM_ADDRESS, name is an address inside the module wanted.
BOOL GetModuleHandleExW(DWORD flags, const wchar_t* name, HMODULE* module);

// The full path of a loaded module (the program for nullptr), of any length.
// Returns the length, 0 on failure.
DWORD GetModuleFileNameW(HMODULE module, CString& path);

DWORD GetLastError();
void SetLastError(DWORD error);
