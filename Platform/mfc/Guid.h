// GUIDs, laid out as Windows and openNURBS lay them out (16 bytes).
#pragma once

#include "WinBaseTypes.h"

// The openNURBS layer defines the same type; whichever header comes first
// defines it and sets KOR_GUID_DEFINED.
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
typedef GUID UUID;
typedef GUID IID;

inline bool operator!=(const GUID& a, const GUID& b)
{
    return !(a == b);
}
inline bool IsEqualGUID(const GUID& a, const GUID& b)
{
    return a == b;
}

extern const GUID GUID_NULL;

// A new random (version 4) id from the system's random source; never nil.
RPC_STATUS UuidCreate(UUID* id);
HRESULT CoCreateGuid(GUID* id);
