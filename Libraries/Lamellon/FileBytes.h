// Whole files read into memory and written in place of older ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FileBytes
{
  public:
    // The bytes of a regular file; ToolkitError "Unable to open source file"
    // otherwise.
    static std::vector<uint8_t> Read(const std::string& path);
    // Writes the file through the platform's replacement file, so a failed
    // write leaves an older file as it was. ToolkitError "Unable to write
    // target file" on failure.
    static void Replace(const std::string& path, const std::vector<uint8_t>& bytes);
};
