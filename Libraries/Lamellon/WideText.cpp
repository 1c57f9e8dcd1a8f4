/*
 * Encodes each wide unit as one UTF-8 sequence of one to four bytes, chosen by the unit's value,
 * and stops at the terminating zero.
 */
#include "WideText.h"

std::string WideText::ToUtf8(const wchar_t* text)
{
    std::string bytes;
    if (!text)
        return bytes;
    for (; *text; ++text) {
        auto c = static_cast<char32_t>(*text);
        // Units in the surrogate range or above U+10FFFF become U+FFFD, which then takes the
        // three-byte branch.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (c >> 18));
            bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}
