// Splits an ESRI ASCII grid into its tokens: runs of ASCII letters, digits
// and "+-._"; every other byte separates them. Reads the file through a
// large buffer; a token stays valid until the next call.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class DemTokenReader
{
  public:
    explicit DemTokenReader(FILE* file);

    static bool IsTokenChar(uint32_t c)
    {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' ||
               c == '-' || c == '.' || c == '_';
    }

    // The next token (empty at the end of the file); true when a separator
    // ended it, false when the end of the file did.
    bool Next(std::string_view& token);
    // Makes the next call give the last token again.
    void Unread() { m_unread = true; }
    // The next token read as _wtoi and KorGeoUtils::StringToDouble read it.
    int NextInt();
    double NextDouble();
    // The next token as NextDouble reads it; false at the end of the file.
    bool NextValue(double& value);
    // Bytes of the file read as tokens and separators so far.
    uint64_t Consumed() const { return m_offset + m_pos; }

  private:
    // Keeps the bytes from m_pos on and reads more after them; false when
    // nothing more could be read.
    bool Refill();
    bool Read(std::string_view& token);
    const wchar_t* NextWide();

    FILE* m_file;
    std::vector<char> m_data;
    uint64_t m_offset = 0; // file bytes before m_data[0]
    size_t m_pos = 0;
    size_t m_end = 0;
    std::wstring m_wide;
    std::string_view m_last;
    bool m_lastSeparated = false;
    bool m_unread = false;
};
