/*
 * Seals a package under a password and opens it again. The key is derived with Argon2id from the
 * password and the header's salt and work figures, then XChaCha20-Poly1305 encrypts the package
 * with the whole header as associated data. Seal and Open share the header layout and DeriveKey,
 * so a reader repeats exactly the work the file names. Open bounds that work before deriving
 * anything.
 */
#include "RpEnvelope.h"

#include "ToolkitError.h"

#include <cstring>
#include <sodium.h>

namespace {

// magic, version, passes, memory in KiB, salt, nonce; the whole header is
// authenticated as associated data.
constexpr uint8_t kMagic[8] = {'L', 'M', 'L', 'N', 'R', 'P', 'E', 0};
constexpr uint32_t kVersion = 1;
// The layout is: magic at 0, version at 8, passes at 12, memory at 16, 16 salt bytes at 20, and 24
// nonce bytes at 36, so the header is 60 bytes.
constexpr size_t kSaltOffset = 20;
constexpr size_t kNonceOffset = kSaltOffset + crypto_pwhash_SALTBYTES;
constexpr size_t kHeaderSize = kNonceOffset + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
// Bounds on the work a file may ask of a reader.
constexpr uint32_t kMaxPasses = 8;
// 256 MiB is the most memory Open lets a file request.
constexpr uint32_t kMaxMemoryKiB = 256u * 1024;

static_assert(crypto_pwhash_SALTBYTES == 16 && crypto_aead_xchacha20poly1305_ietf_NPUBBYTES == 24);

uint32_t WordAt(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void PutWord(uint8_t* p, uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(word >> (8 * i));
}

bool Initialised()
{
    // The function-local static runs sodium_init once, on first use by either Seal or Open.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The key for the password and the header's salt and work; false when it
// cannot be derived (memory).
bool DeriveKey(const uint8_t* header, const std::string& password,
               uint8_t (&key)[crypto_aead_xchacha20poly1305_ietf_KEYBYTES])
{
    const uint32_t passes = WordAt(header + 12);
    // The value is widened before multiplying so a large KiB figure cannot wrap 32 bits.
    const uint64_t memoryBytes = uint64_t(WordAt(header + 16)) * 1024;
    return crypto_pwhash(key, sizeof key, password.data(), password.size(), header + kSaltOffset, passes,
                         memoryBytes, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

} // namespace

const uint32_t RpEnvelope::kDefaultPasses = crypto_pwhash_OPSLIMIT_INTERACTIVE;
const uint32_t RpEnvelope::kDefaultMemoryKiB = crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;

bool RpEnvelope::IsEnvelope(const std::vector<uint8_t>& bytes)
{
    return bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

std::vector<uint8_t> RpEnvelope::Seal(const std::vector<uint8_t>& package, const std::string& password,
                                      uint32_t passes, uint32_t memoryKiB)
{
    if (!Initialised())
        throw ToolkitError("Unable to start encryption");
    // The output is the header, then a ciphertext as long as the package, then the authentication
    // tag.
    std::vector<uint8_t> bytes(kHeaderSize + package.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
    uint8_t* header = bytes.data();
    std::memcpy(header, kMagic, sizeof kMagic);
    PutWord(header + 8, kVersion);
    PutWord(header + 12, passes);
    PutWord(header + 16, memoryKiB);
    // A fresh random salt and nonce are drawn for each seal, so sealing the same package twice
    // gives different bytes.
    randombytes_buf(header + kSaltOffset, crypto_pwhash_SALTBYTES);
    randombytes_buf(header + kNonceOffset, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    uint8_t key[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
    if (!DeriveKey(header, password, key))
        throw ToolkitError("Unable to derive the key from the password");
    unsigned long long sealed = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(bytes.data() + kHeaderSize, &sealed, package.data(),
                                               package.size(), header, kHeaderSize, nullptr,
                                               header + kNonceOffset, key);
    sodium_memzero(key, sizeof key);
    return bytes;
}

RpEnvelope::Result RpEnvelope::Open(const std::vector<uint8_t>& bytes, const std::string& password,
                                    std::vector<uint8_t>& package)
{
    // Anything shorter than the header plus the tag cannot hold even an empty package.
    if (!IsEnvelope(bytes) || bytes.size() < kHeaderSize + crypto_aead_xchacha20poly1305_ietf_ABYTES)
        return Result::Damaged;
    const uint8_t* header = bytes.data();
    const uint32_t passes = WordAt(header + 12);
    const uint32_t memoryKiB = WordAt(header + 16);
    // These checks run before any key derivation, so a file asking for more than 8 passes or 256
    // MiB is refused as damaged without doing that work. The memory figure is widened because KiB
    // times 1024 can exceed 32 bits.
    if (WordAt(header + 8) != kVersion || passes < crypto_pwhash_OPSLIMIT_MIN || passes > kMaxPasses ||
        uint64_t(memoryKiB) * 1024 < crypto_pwhash_MEMLIMIT_MIN || memoryKiB > kMaxMemoryKiB)
        return Result::Damaged;
    if (!Initialised())
        throw ToolkitError("Unable to start encryption");
    uint8_t key[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
    if (!DeriveKey(header, password, key))
        throw ToolkitError("Unable to derive the key from the password");
    // The plain text is exactly the sealed size minus the tag.
    const size_t sealedSize = bytes.size() - kHeaderSize;
    package.resize(sealedSize - crypto_aead_xchacha20poly1305_ietf_ABYTES);
    unsigned long long opened = 0;
    const int result = crypto_aead_xchacha20poly1305_ietf_decrypt(
        package.data(), &opened, nullptr, bytes.data() + kHeaderSize, sealedSize, header, kHeaderSize,
        header + kNonceOffset, key);
    sodium_memzero(key, sizeof key);
    // A wrong password, an altered header and a corrupt body all fail the same tag check, so all
    // are reported as WrongPassword.
    if (result != 0) {
        package.clear();
        return Result::WrongPassword;
    }
    package.resize(opened);
    return Result::Opened;
}
