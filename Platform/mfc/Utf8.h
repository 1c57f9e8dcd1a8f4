// Conversions between wide text and UTF-8 bytes at the edges of the system:
// file names, environment, file contents and narrow program texts.
#pragma once

#include <string>
#include <string_view>

class Utf8
{
  public:
    // How a byte that is not part of valid UTF-8 is taken.
    enum class Invalid {
        Latin1, // the character of the same value (text file contents)
        Escape  // the lone surrogate U+DC80+byte, so file names round-trip
    };

    // Encodes wide text; lone surrogates U+DC80..U+DCFF become the raw byte
    // they stand for, other unencodable values become '?'.
    static std::string Encode(std::wstring_view text);
    static void Append(std::string& out, std::wstring_view text);
    static std::wstring Decode(std::string_view bytes, Invalid invalid = Invalid::Latin1);

    // Length of the valid UTF-8 sequence that starts at bytes[0], or 0 when
    // the bytes there are invalid or incomplete. Decoded value in *code.
    static size_t SequenceLength(const unsigned char* bytes, size_t available, char32_t* code);
};
