// Whole files read into memory and written in place of older ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FileBytes
{
  public:
    // The file's bytes; ToolkitError "Unable to open source file" otherwise.
    static std::vector<uint8_t> Read(const std::string& path);
    // Writes a new file beside the target and renames it over the target, so
    // a failed write leaves an older file as it was and a link planted at
    // the target is replaced, never followed. ToolkitError "Unable to write
    // target file" on failure.
    static void Replace(const std::string& path, const std::vector<uint8_t>& bytes);
};
