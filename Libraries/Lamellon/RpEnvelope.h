// The envelope of a password-protected RP file: the 3MF package encrypted
// with a key derived from the password (layout in README.md).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class RpEnvelope
{
  public:
    enum class Result { Opened, WrongPassword, Damaged };

    // Key derivation work written into new envelopes.
    static const uint32_t kDefaultPasses;
    static const uint32_t kDefaultMemoryKiB;

    // True when the bytes begin with the envelope's mark.
    static bool IsEnvelope(const std::vector<uint8_t>& bytes);
    // The package sealed with the password (UTF-8); throws ToolkitError when
    // the key cannot be derived (out of memory).
    static std::vector<uint8_t> Seal(const std::vector<uint8_t>& package, const std::string& password,
                                     uint32_t passes = kDefaultPasses,
                                     uint32_t memoryKiB = kDefaultMemoryKiB);
    // Opens an envelope: Opened with the package, WrongPassword when the
    // password (or a changed byte) fails authentication, Damaged when the
    // envelope is cut or its header is not one this toolkit reads.
    static Result Open(const std::vector<uint8_t>& bytes, const std::string& password,
                       std::vector<uint8_t>& package);
};
