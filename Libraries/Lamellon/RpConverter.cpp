/*
 * The conversion direction is chosen from the source bytes, not the file name. An RP source
 * (sealed, or starting with the zip local-header mark) becomes binary STL, and a binary STL
 * becomes a 3MF package, sealed when a target password is given. Every failure throws ToolkitError
 * before FileBytes::Replace is reached.
 */
#include "RpConverter.h"

#include "BinaryStl.h"
#include "FileBytes.h"
#include "RpEnvelope.h"
#include "ThreeMfPackage.h"
#include "ToolkitError.h"

bool RpConverter::IsRpFile(const std::vector<uint8_t>& bytes)
{
    static const uint8_t kZipMark[4] = {'P', 'K', 3, 4};
    return RpEnvelope::IsEnvelope(bytes) ||
           (bytes.size() >= 4 && std::equal(kZipMark, kZipMark + 4, bytes.begin()));
}

std::vector<float> RpConverter::ReadRp(const std::vector<uint8_t>& bytes, const std::string& password)
{
    if (!RpEnvelope::IsEnvelope(bytes))
        return ThreeMfPackage::Read(bytes);
    std::vector<uint8_t> package;
    switch (RpEnvelope::Open(bytes, password, package)) {
    case RpEnvelope::Result::Opened:
        return ThreeMfPackage::Read(package);
    case RpEnvelope::Result::WrongPassword:
        throw ToolkitError("Invalid password, or the RP file is damaged");
    case RpEnvelope::Result::Damaged:
        // Falls out of the switch to the damaged-file error below.
        break;
    }
    throw ToolkitError("RP file is damaged");
}

void RpConverter::Convert(const std::string& source, const std::string& target,
                          const std::string& sourcePassword, const std::string& targetPassword)
{
    const std::vector<uint8_t> bytes = FileBytes::Read(source);
    // RP is tested first, so this path ignores the target password and the STL path ignores the
    // source password.
    if (IsRpFile(bytes)) {
        FileBytes::Replace(target, BinaryStl::Build(ReadRp(bytes, sourcePassword)));
        return;
    }
    std::vector<float> triangles;
    if (!BinaryStl::Parse(bytes, triangles))
        throw ToolkitError("Source is neither an RP file nor a binary STL file");
    std::vector<uint8_t> package = ThreeMfPackage::Write(triangles);
    if (!targetPassword.empty())
        package = RpEnvelope::Seal(package, targetPassword);
    FileBytes::Replace(target, package);
}

bool RpConverter::IsPasswordValid(const std::string& path, const std::string& password)
{
    try {
        const std::vector<uint8_t> bytes = FileBytes::Read(path);
        std::vector<uint8_t> package;
        return !RpEnvelope::IsEnvelope(bytes) ||
               RpEnvelope::Open(bytes, password, package) != RpEnvelope::Result::WrongPassword;
    } catch (const ToolkitError&) {
        // Only ToolkitError is caught here; a memory failure reaches the exported caller.
        return true;
    }
}
