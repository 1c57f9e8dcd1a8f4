// Reading a 3DM file with an independent openNURBS build (npm rhino3dm).
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>

namespace archivetest {

// Layers, objects with attributes and boxes, and instance definitions as
// archive_peer.js prints them; an empty object when the file is unreadable.
nlohmann::json PeerRead(const std::filesystem::path& file);

} // namespace archivetest
