// The text of a drawing file, mapped read-only rather than copied. The
// reader goes through it once, front to back, and gives back the pages it
// has passed, so a large drawing never stays resident whole: a page looked
// at again is read again from the file.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

class DxfFileText
{
  public:
    DxfFileText() = default;
    ~DxfFileText();
    DxfFileText(const DxfFileText&) = delete;
    DxfFileText& operator=(const DxfFileText&) = delete;

    // Maps the regular file at path; on failure the error names the file
    // ("cannot open ..." or "cannot read ...").
    bool open(const std::string& path, std::string& error);

    std::string_view text() const { return {m_data, m_size}; }

    // The reader has passed every byte before offset. Any thread may say
    // so; one that finds another giving pages back leaves it to that one.
    void passed(std::size_t offset);

  private:
    const char* m_data = nullptr;
    std::size_t m_size = 0;
    std::mutex m_releasing;
    std::size_t m_released = 0; // bytes given back from the start, guarded by m_releasing
};
