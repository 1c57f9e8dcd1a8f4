// What the toolkit's two functions do: RP files to binary STL and back, and
// whether a password opens an RP file. An RP file is a 3MF package, sealed
// in an RpEnvelope when it has a password.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class RpConverter
{
  public:
    // Converts the source into the target: an RP source becomes a binary STL
    // file, a binary STL source an RP file (sealed when the target password
    // is not empty). Paths and passwords in UTF-8. Throws ToolkitError with
    // the reason; the target is then as it was.
    static void Convert(const std::string& source, const std::string& target,
                        const std::string& sourcePassword, const std::string& targetPassword);
    // False only for a sealed RP file that the password does not open; a
    // file that cannot be read or recognised is left to Convert to report.
    static bool IsPasswordValid(const std::string& path, const std::string& password);
    // True when the bytes are an RP file: a sealed one or a 3MF (zip) package.
    static bool IsRpFile(const std::vector<uint8_t>& bytes);
    // The triangles of an RP file (nine floats each); throws ToolkitError.
    static std::vector<float> ReadRp(const std::vector<uint8_t>& bytes, const std::string& password);
};
