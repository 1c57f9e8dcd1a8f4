// The sealed form of password-protected RP files: what a changed, cut or
// foreign envelope gives.
#include "RpEnvelope.h"
#include "ToolkitError.h"

#include <gtest/gtest.h>

namespace {

// The least key derivation work, so the table runs fast.
constexpr uint32_t kPasses = 1;
// The smallest memory cost in KiB for the key derivation; Seal takes it together with kPasses.
constexpr uint32_t kMemoryKiB = 8;

// A package that starts with the zip local file signature and ends in readable text, so its bytes
// can be searched for in the sealed output.
const std::vector<uint8_t> kPackage = {'P', 'K', 3, 4, 'm', 'o', 'd', 'e', 'l'};

TEST(RpEnvelope, OpensWithItsPasswordOnlyAndHidesThePackage)
{
    const std::vector<uint8_t> sealed = RpEnvelope::Seal(kPackage, "pass", kPasses, kMemoryKiB);
    ASSERT_TRUE(RpEnvelope::IsEnvelope(sealed));
    // Searching for the trailing "model" bytes checks that the content appears nowhere in clear
    // inside the envelope.
    EXPECT_EQ(std::search(sealed.begin(), sealed.end(), kPackage.begin() + 4, kPackage.end()), sealed.end());
    EXPECT_NE(RpEnvelope::Seal(kPackage, "pass", kPasses, kMemoryKiB), sealed) << "salt and nonce are fresh";

    std::vector<uint8_t> package;
    EXPECT_EQ(RpEnvelope::Open(sealed, "pass", package), RpEnvelope::Result::Opened);
    EXPECT_EQ(package, kPackage);
    // A password that differs only in letter case is refused, and the check after it shows Open
    // emptied package even though the previous call had filled it.
    EXPECT_EQ(RpEnvelope::Open(sealed, "Pass", package), RpEnvelope::Result::WrongPassword);
    EXPECT_TRUE(package.empty());
    // An empty package still seals and opens, and its result is empty.
    EXPECT_EQ(RpEnvelope::Open(RpEnvelope::Seal({}, "p", kPasses, kMemoryKiB), "p", package),
              RpEnvelope::Result::Opened);
    EXPECT_TRUE(package.empty());
}

TEST(RpEnvelope, ChangedOrCutEnvelopesNeverOpen)
{
    const std::vector<uint8_t> sealed = RpEnvelope::Seal(kPackage, "pass", kPasses, kMemoryKiB);
    using R = RpEnvelope::Result;
    // Each case either flips one byte at offset or cuts the envelope down to offset bytes, then
    // names the result Open must give.
    struct Case
    {
        const char* what;
        size_t offset; // byte flipped, or the length kept when cut
        bool cut;
        R expected;
    } cases[] = {
        {"mark", 0, false, R::Damaged},
        {"version", 8, false, R::Damaged},
        {"passes", 14, false, R::Damaged},       // far beyond what a reader accepts
        {"memory", 16, false, R::WrongPassword}, // 8 KiB -> 9 KiB: another key
        {"memory limit", 19, false, R::Damaged}, // gigabytes asked of the reader
        {"salt", 20, false, R::WrongPassword},
        {"nonce", 40, false, R::WrongPassword},
        {"content", 60, false, R::WrongPassword},
        {"tag", sealed.size() - 1, false, R::WrongPassword},
        {"header only", 60, true, R::Damaged},
        {"one byte short", sealed.size() - 1, true, R::WrongPassword},
        {"mark only", 8, true, R::Damaged},
        {"nothing", 0, true, R::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = sealed;
        // Cut cases keep only the first offset bytes; the others flip bit 0x40, except offset 16,
        // which flips 0x01 so the changed memory value stays one a reader accepts.
        if (c.cut)
            bytes.resize(c.offset);
        else
            bytes[c.offset] ^= (c.offset == 16 ? 0x01 : 0x40);
        std::vector<uint8_t> package;
        EXPECT_EQ(RpEnvelope::Open(bytes, "pass", package), c.expected);
        // Every failure, damaged or wrong password, leaves package empty.
        EXPECT_TRUE(package.empty());
    }
}

} // namespace
