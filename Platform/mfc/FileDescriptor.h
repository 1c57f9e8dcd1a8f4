// Owns an open file descriptor and closes it on every path out of a scope.
#pragma once

class FileDescriptor
{
  public:
    // fd: an open descriptor, or a negative value for none.
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }

  private:
    int m_fd;
};
