// Environment and path functions of the Windows C run time.
#pragma once

#include "CString.h"

// The value of an environment variable (exact name), or nullptr when unset.
// The text stays valid for the life of the process.
const wchar_t* _wgetenv(const wchar_t* name);

// Splits a path into drive (always empty here), folder (with its trailing
// '/'), base name and extension (from the last '.', with the dot). Any part
// may be nullptr. Strings instead of fixed buffers, so no part is cut.
void _wsplitpath(const wchar_t* path, CString* drive, CString* dir, CString* name, CString* ext);
