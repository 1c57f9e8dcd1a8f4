// Splits an ESRI ASCII grid into its tokens: runs of ASCII letters, digits
// and "+-._"; every other byte separates them. Reads the file through a
// large buffer; a token stays valid until the next call.
#pragma once

#include "FileReadBuffer.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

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
    uint64_t Consumed() const { return m_bytes.Consumed(); }

  private:
    bool Read(std::string_view& token);
    const wchar_t* NextWide();

    FileReadBuffer m_bytes;
    std::wstring m_wide;
    std::string_view m_last;
    bool m_lastSeparated = false;
    bool m_unread = false;
};
