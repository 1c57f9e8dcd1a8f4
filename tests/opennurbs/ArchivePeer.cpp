#include "ArchivePeer.h"

#include "TestSupport.h"

namespace archivetest {

nlohmann::json PeerRead(const std::filesystem::path& file)
{
    const std::filesystem::path script = kortest::SourceDir() / "tests/opennurbs/archive_peer.js";
    const std::filesystem::path module = kortest::SharedDir() / "interop" / "node_modules" / "rhino3dm";
    const kortest::CommandResult r =
        kortest::RunCommand({"node", script.string(), module.string(), file.string()});
    EXPECT_EQ(0, r.exitCode) << r.err;
    return r.exitCode == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
}

} // namespace archivetest
