/*
 * Creates, compares, parses and prints 16-byte identifiers. The text form lists the bytes from
 * ToBytes in order: Data1, Data2 and Data3 most significant byte first, then Data4 as stored.
 * FromBytes reverses this, so parsing and printing round-trip.
 */
#include "ON_UUID.h"

#include <cstdio>
#include <cstring>
#include <random>

const ON_UUID ON_nil_uuid = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

namespace {

// Bytes in the order the identifier is written as text.
void ToBytes(const ON_UUID& u, uint8_t b[16])
{
    for (int i = 0; i < 4; ++i)
        b[i] = uint8_t(u.Data1 >> (24 - 8 * i));
    b[4] = uint8_t(u.Data2 >> 8);
    b[5] = uint8_t(u.Data2);
    b[6] = uint8_t(u.Data3 >> 8);
    b[7] = uint8_t(u.Data3);
    std::memcpy(b + 8, u.Data4, 8);
}

ON_UUID FromBytes(const uint8_t b[16])
{
    ON_UUID u;
    u.Data1 = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    u.Data2 = uint16_t(b[4] << 8 | b[5]);
    u.Data3 = uint16_t(b[6] << 8 | b[7]);
    std::memcpy(u.Data4, b + 8, 8);
    return u;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool ON_CreateUuid(ON_UUID& uuid)
{
    uint8_t b[16];
    // std::random_device may throw when no random source is available, and the identifier is then
    // nil.
    try {
        thread_local std::random_device device;
        for (int i = 0; i < 16; i += 4) {
            const uint32_t r = device();
            std::memcpy(b + i, &r, 4);
        }
    } catch (...) {
        uuid = ON_nil_uuid;
        return false;
    }
    // Sets the version nibble and variant bits over the random bytes; the other 122 bits stay
    // random.
    b[6] = uint8_t((b[6] & 0x0F) | 0x40); // version 4
    b[8] = uint8_t((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    uuid = FromBytes(b);
    return true;
}

bool operator==(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

int ON_UuidCompare(const ON_UUID& a, const ON_UUID& b)
{
    if (a.Data1 != b.Data1)
        return a.Data1 < b.Data1 ? -1 : 1;
    if (a.Data2 != b.Data2)
        return a.Data2 < b.Data2 ? -1 : 1;
    if (a.Data3 != b.Data3)
        return a.Data3 < b.Data3 ? -1 : 1;
    // Numeric comparison of the leading fields plus bytewise Data4 orders identifiers the same way
    // as their text forms.
    const int c = std::memcmp(a.Data4, b.Data4, 8);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool ON_UuidIsNil(const ON_UUID& uuid)
{
    return uuid == ON_nil_uuid;
}

bool ON_UuidIsNotNil(const ON_UUID& uuid)
{
    return !(uuid == ON_nil_uuid);
}

ON_UUID ON_UuidFromString(const char* text)
{
    if (!text)
        return ON_nil_uuid;
    if (*text == '{')
        ++text;
    uint8_t b[16];
    int n = 0;
    // Positions 8, 13, 18 and 23 are the hyphens, and each other step reads two hex digits into
    // one byte. Text after the 16th byte, such as a closing brace, is not read.
    for (int pos = 0; n < 16; ++pos) {
        if (pos == 8 || pos == 13 || pos == 18 || pos == 23) {
            if (text[pos] != '-')
                return ON_nil_uuid;
            continue;
        }
        const int hi = HexValue(text[pos]);
        // The low digit is read only when the high one is valid, so a terminator ends parsing with
        // nil before anything past it is read.
        const int lo = hi < 0 ? -1 : HexValue(text[pos + 1]);
        if (lo < 0)
            return ON_nil_uuid;
        b[n++] = uint8_t(hi << 4 | lo);
        ++pos;
    }
    return FromBytes(b);
}

char* ON_UuidToString(const ON_UUID& uuid, char* text)
{
    uint8_t b[16];
    ToBytes(uuid, b);
    // Writes 32 hex digits and four hyphens, 36 characters plus the terminator.
    std::snprintf(text, 37, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                  b[15]);
    return text;
}
