#pragma once

#include <cstdint>

// The 16-byte identifier of Windows. The MFC layer defines the same type
// with the same tokens; whichever header comes first defines it and sets
// KOR_GUID_DEFINED. Both libraries define the equality below identically.
#ifndef KOR_GUID_DEFINED
#define KOR_GUID_DEFINED
struct GUID
{
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
bool operator==(const GUID& a, const GUID& b);
#endif

typedef GUID ON_UUID;

extern const ON_UUID ON_nil_uuid;

// Fills uuid with a fresh random (version 4) identifier; false only when the
// system's random source fails, in which case uuid is nil.
bool ON_CreateUuid(ON_UUID& uuid);

// Total order on identifiers: -1, 0 or 1.
int ON_UuidCompare(const ON_UUID& a, const ON_UUID& b);
bool ON_UuidIsNil(const ON_UUID& uuid);
bool ON_UuidIsNotNil(const ON_UUID& uuid);

// Parses "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" (braces optional); nil on bad text.
ON_UUID ON_UuidFromString(const char* text);
// Writes the 36-character upper-case form plus a terminator into text[37].
char* ON_UuidToString(const ON_UUID& uuid, char* text);

struct ON_UuidLess
{
    bool operator()(const ON_UUID& a, const ON_UUID& b) const { return ON_UuidCompare(a, b) < 0; }
};
