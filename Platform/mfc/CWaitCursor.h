// The busy cursor for the life of the object; nothing to show here.
#pragma once

class CWaitCursor
{
  public:
    CWaitCursor() = default;
    ~CWaitCursor() = default;
    void Restore() {}
};
