// Reads a text file the way fgets reads a stream opened in text mode: CR LF
// counts as one LF, and each piece ends after a LF or when it holds one
// character less than the reader's buffer, so a long line comes out as
// several pieces. The file is read through a large buffer; a piece stays
// valid until the next call.
#pragma once

#include "FileReadBuffer.h"

#include <cstddef>
#include <cstdio>
#include <string_view>

class TextPieceReader
{
  public:
    TextPieceReader(FILE* file, size_t bufferSize);
    TextPieceReader(std::string_view text, size_t bufferSize);

    // The next piece (CR LF still in place at its end, it reads as blank
    // space); false at the end of the file.
    bool Next(std::string_view& piece);
    // Bytes of the file read as pieces so far.
    size_t Consumed() const { return static_cast<size_t>(m_bytes.Consumed()); }

    // The first blank-delimited word of a piece as a C string sees it (the
    // piece ends at a NUL byte), cut to at most maxLength characters.
    static std::string_view FirstWord(std::string_view piece, size_t maxLength);

    // Case-insensitive comparison of a word with a lower-case keyword.
    static bool IsKeyword(std::string_view word, std::string_view keyword);

    // C-locale blank: space, tab, LF, VT, FF, CR.
    static bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

  private:
    FileReadBuffer m_bytes;
    size_t m_maxChars;
};
