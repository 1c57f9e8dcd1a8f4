/*
 * Runs archive_peer.js on a file and parses its output as JSON, returning an empty object on
 * failure.
 */
#include "ArchivePeer.h"

#include "TestSupport.h"

namespace archivetest {

nlohmann::json PeerRead(const std::filesystem::path& file)
{
    const kortest::CommandResult r = kortest::RunRhino3dmScript("tests/opennurbs/archive_peer.js", file);
    EXPECT_EQ(0, r.exitCode) << r.err;
    return r.exitCode == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
}

} // namespace archivetest
