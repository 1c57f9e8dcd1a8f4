/*
 * Converts between wide text and UTF-8 in both directions. Decode walks the bytes, passes ASCII
 * straight through and asks SequenceLength about every longer sequence. A byte that starts no
 * valid sequence becomes one character, chosen by the Invalid mode. Encode and Append go the other
 * way through AppendCode, which turns U+DC80..U+DCFF back into single bytes, so a name decoded
 * with Escape encodes to the bytes it came from.
 */
#include "Utf8.h"

namespace {

bool IsContinuation(unsigned char byte)
{
    // Continuation bytes have the form 10xxxxxx, which is 0x80..0xBF.
    return (byte & 0xC0) == 0x80;
}

void AppendCode(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code >= 0xDC80 && code <= 0xDCFF) {
        // U+DC80..U+DCFF are caught before the general ranges, so U+DCE9 becomes the single byte
        // 0xE9 rather than '?'.
        out.push_back(static_cast<char>(code - 0xDC00));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000 && !(code >= 0xD800 && code <= 0xDFFF)) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code >= 0x10000 && code <= 0x10FFFF) {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back('?');
    }
}

} // namespace

size_t Utf8::SequenceLength(const unsigned char* bytes, size_t available, char32_t* code)
{
    if (available == 0)
        return 0;
    unsigned char lead = bytes[0];
    if (lead < 0x80) {
        *code = lead;
        return 1;
    }
    size_t length;
    char32_t value;
    char32_t minimum;
    if (lead >= 0xC2 && lead <= 0xDF) {
        // Leads 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (available < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if (!IsContinuation(bytes[i]))
            return 0;
        // Example: E2 82 AC gives 0x2, then 0x82, then 0x20AC. That is above the minimum 0x800, so
        // the length is 3.
        value = (value << 6) | (bytes[i] & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *code = value;
    return length;
}

void Utf8::Append(std::string& out, std::wstring_view text)
{
    for (wchar_t c : text) {
        if (static_cast<uint32_t>(c) < 0x80)
            out.push_back(static_cast<char>(c));
        else
            AppendCode(out, static_cast<char32_t>(c));
    }
}

std::string Utf8::Encode(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    Append(out, text);
    return out;
}

std::wstring Utf8::Decode(std::string_view bytes, Invalid invalid)
{
    std::wstring out;
    out.reserve(bytes.size());
    auto data = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t i = 0;
    while (i < bytes.size()) {
        if (data[i] < 0x80) {
            out.push_back(static_cast<wchar_t>(data[i++]));
            continue;
        }
        char32_t code;
        size_t length = SequenceLength(data + i, bytes.size() - i, &code);
        if (length == 0) {
            // A sequence cut off at the end also lands here, so each of its bytes is taken alone.
            // With Latin1 the byte 0xE9 becomes U+00E9; with Escape it becomes U+DCE9.
            wchar_t base = invalid == Invalid::Latin1 ? 0 : 0xDC00;
            out.push_back(static_cast<wchar_t>(base + data[i++]));
            continue;
        }
        out.push_back(static_cast<wchar_t>(code));
        i += length;
    }
    return out;
}
