/*
 * UuidCreate fills 16 bytes from getrandom, then sets the version-4 and variant bits. CoCreateGuid
 * turns its status into an HRESULT.
 */
#include "Guid.h"
#include "WinTypes.h"

#include <cerrno>
#include <cstring>
#include <sys/random.h>

const GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

bool operator==(const GUID& a, const GUID& b)
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

RPC_STATUS UuidCreate(UUID* id)
{
    // A null output pointer returns 1 without touching anything.
    if (!id)
        return 1;
    unsigned char bytes[16];
    size_t have = 0;
    // getrandom may return fewer bytes than asked for or be interrupted. The loop retries until
    // all 16 bytes are in, and fails on any other error.
    while (have < sizeof bytes) {
        ssize_t got = getrandom(bytes + have, sizeof bytes - have, 0);
        if (got > 0)
            have += static_cast<size_t>(got);
        else if (errno != EINTR)
            return 1;
    }
    std::memcpy(&id->Data1, bytes, 4);
    std::memcpy(&id->Data2, bytes + 4, 2);
    std::memcpy(&id->Data3, bytes + 6, 2);
    std::memcpy(id->Data4, bytes + 8, 8);
    // Puts 4 in the top nibble of Data3, the version field.
    id->Data3 = static_cast<uint16_t>((id->Data3 & 0x0FFF) | 0x4000);
    // Sets the top two bits of Data4[0] to binary 10, the variant.
    id->Data4[0] = static_cast<uint8_t>((id->Data4[0] & 0x3F) | 0x80);
    return RPC_S_OK;
}

HRESULT CoCreateGuid(GUID* id)
{
    return UuidCreate(id) == RPC_S_OK ? 0 : static_cast<HRESULT>(0x80004005);
}
