// The system calls through which a replacement file is made and put in
// place. A test hands its own to a ReplacementFile to watch the calls made
// or to plant something between them.
#pragma once

class FileCalls
{
  public:
    virtual ~FileCalls() = default;
    virtual int Open(const char* path, int flags, unsigned mode);
    virtual int Sync(int fd);
    virtual int Rename(const char* from, const char* to);

    // The system's own calls.
    static FileCalls& System();
};
