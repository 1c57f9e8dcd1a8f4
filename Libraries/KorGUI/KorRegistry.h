#pragma once

#include "CString.h"
#include "WinTypes.h"

// Integer values under one key of the current user's registry.
//
// On this system each key is a small text file in the user's configuration
// folder: $KOR_REGISTRY_DIR when set, else $XDG_CONFIG_HOME/KorGUI/registry,
// else ~/.config/KorGUI/registry. The file of a key is named after its path
// (see README.md); it holds the path as given and one "name=value" line per
// value. Key paths and value names compare without regard to ASCII case, as
// in the Windows registry; values are 32-bit signed integers. A write
// replaces the whole file atomically (new file, then rename), under a lock
// on the folder, so a crash or a concurrent writer never leaves a partial
// file or loses another value.
class KorRegistry
{
  public:
    KorRegistry();
    // A copy selects the same key and owns its own copy of the path.
    KorRegistry(const KorRegistry&) = default;
    KorRegistry& operator=(const KorRegistry&) = default;
    ~KorRegistry();

    // Selects the key of later reads and writes, under the current user's
    // root. create 1: a key that does not exist yet is made by the first
    // write; create 0: only an existing key is selected. 1 when the key is
    // selected, 0 for an empty path, a missing key with create 0, or no
    // configuration folder.
    int SetKey(const wchar_t* path, int create);

    // The stored value, or defaultValue when no key is selected or the key,
    // the value or a valid 32-bit integer is missing.
    int ReadInt(const wchar_t* name, int defaultValue);

    // Stores the value under the selected key. 1 on success, 0 when no key is
    // selected or the file cannot be written.
    int WriteInt(const wchar_t* name, int value);

    int PathIsValid() const { return m_currentPath.IsEmpty() ? 0 : 1; }
    CString GetCurrentPath() const { return m_currentPath; }
    HKEY GetRootKey() const { return m_rootKey; }

  private:
    int m_create;          // the create argument of the last SetKey
    HKEY m_rootKey;        // always the current user's root
    int m_selected;        // 1 after a successful SetKey
    CString m_currentPath; // the key path as given to SetKey
};
