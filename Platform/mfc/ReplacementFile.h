// A file written beside its target and put in the target's place only when
// every write and the close succeeded, so a failed or abandoned write leaves
// an older file exactly as it was and no partial file behind.
// The new file is created exclusively under a name of its own (never through
// a link planted there). A target the user may not write is refused, as
// open() would refuse it. The new file keeps the permission bits of the file
// it replaces, set-id bits excepted; a target that is a symbolic link is
// written through to the file the link names, except where the kernel would
// not follow the link either (another user's link in a sticky, world-writable
// folder). A target that exists but is not a regular file (a device, a FIFO)
// is written directly, as there is nothing to keep.
#pragma once

#include "FileCalls.h"

#include <cstddef>
#include <cstdio>
#include <string>

class ReplacementFile
{
  public:
    // The target as file-system bytes, or as a wide name (UTF-8, with the
    // escaped bytes of names that are not UTF-8 restored). The file is made
    // through calls, which tests replace.
    explicit ReplacementFile(std::string target, FileCalls& calls = FileCalls::System());
    explicit ReplacementFile(const wchar_t* target, FileCalls& calls = FileCalls::System());
    // Discards the new file unless committed.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the new file; false with Error set when it cannot be made.
    bool Open();
    // The open file's descriptor (-1 before Open or after a failure).
    int Descriptor() const { return m_fd; }
    // A stdio stream over the file, made once and owned here; nullptr when
    // the file is not open.
    FILE* Stream();
    // Writes all bytes; false (Error set) on failure, later writes do nothing.
    bool Write(const void* data, size_t size);
    // Ends writing: the new file is flushed (with sync, to the disk) and
    // closed, and waits beside the target for Commit, so that several files
    // can be made whole before any of them replaces its target. False when
    // anything failed, in which case the new file is removed.
    bool Close(bool sync = false);
    // Closes the file unless Close did, then renames the new file over the
    // target. False when anything failed on the way, in which case the new
    // file is removed and the target left alone.
    bool Commit(bool sync = false);
    // Abandons the new file now.
    void Discard();

    // errno of the first failure, 0 while none.
    int Error() const { return m_error; }

  private:
    bool Resolve();
    bool MayFollow(const std::string& link, unsigned linkOwner);
    bool OpenDirect();
    bool OpenBeside();
    void Fail(int error);

    FileCalls& m_calls;
    std::string m_target;
    std::string m_resolved;
    std::string m_temporary;
    int m_fd = -1;
    FILE* m_stream = nullptr;
    int m_error = 0;
    bool m_exists = false;
    bool m_closed = false;
    unsigned m_mode = 0;
    unsigned m_owner = 0;
    unsigned m_group = 0;
};
