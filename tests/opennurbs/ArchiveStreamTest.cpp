#include "ArchiveSampleModel.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <thread>
#include <unistd.h>

// A writing archive over a file descriptor passes its bytes on as it goes and
// patches chunk lengths in the file; the file must hold exactly the bytes the
// same writes give in memory.
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Chunks well past the archive's 1 MiB buffer: many small CRC chunks inside
// a table, one raw block and one compressed buffer larger than the buffer,
// and chunks that end after their length field has left for the file.
bool WriteChunks(ON_BinaryArchive& archive)
{
    std::string block(3u << 20, '\0');
    uint32_t state = 12345;
    for (char& c : block) {
        state = state * 1103515245u + 12345u;
        c = char(state >> 24);
    }
    bool ok = archive.WriteRaw(32, block.data()) && archive.BeginWrite3dmChunk(ON_3dmTypecode::object_table);
    for (int i = 0; ok && i < 3000; ++i)
        ok = archive.BeginWrite3dmChunk(ON_3dmTypecode::object_record_attributes) && archive.WriteInt(i) &&
             archive.WriteByte(1000, block.data() + i) && archive.EndWrite3dmChunk();
    ok = ok && archive.BeginWrite3dmChunk(ON_3dmTypecode::opennurbs_class_data) &&
         archive.WriteByte(block.size(), block.data()) &&
         archive.WriteCompressedBuffer(block.size(), block.data()) && archive.EndWrite3dmChunk() &&
         archive.BeginWrite3dmChunk(ON_3dmTypecode::object_record_end, 7) && archive.EndWrite3dmChunk();
    return ok && archive.BeginWrite3dmChunk(ON_3dmTypecode::endoffile) &&
           archive.WriteInt(unsigned(archive.CurrentPosition() + 8)) && archive.EndWrite3dmChunk() &&
           archive.Flush();
}

std::string ReadAll(int fd)
{
    std::string bytes;
    char piece[65536];
    ssize_t got = 0;
    while ((got = ::read(fd, piece, sizeof piece)) > 0)
        bytes.append(piece, size_t(got));
    return bytes;
}

} // namespace

TEST(ArchiveStream, FilesHoldTheBytesOfTheArchiveBuiltInMemory)
{
    ON_BinaryArchive memory(4);
    ASSERT_TRUE(WriteChunks(memory));
    const std::string expected = memory.Buffer();
    const kortest::ScratchDir dir;

    // A new file, a file the archive starts part way into, a file opened for
    // appending and a pipe, which cannot take writes at an offset and so get
    // every byte at once at the end.
    const std::string prefix = "prefix";
    // The bytes of a file after the prefix it must still start with.
    const auto afterPrefix = [&](const fs::path& file) {
        const std::string bytes = kortest::ReadFile(file);
        EXPECT_EQ(prefix, bytes.substr(0, prefix.size()));
        return bytes.substr(prefix.size());
    };
    struct Sink
    {
        const char* name;
        std::function<std::string(const std::function<bool(int)>&)> run;
    } sinks[] = {
        {"file",
         [&](const std::function<bool(int)>& write) {
             const fs::path file = dir / "plain.bin";
             const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
             EXPECT_TRUE(write(fd));
             ::close(fd);
             return kortest::ReadFile(file);
         }},
        {"offset",
         [&](const std::function<bool(int)>& write) {
             const fs::path file = dir / "offset.bin";
             const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
             EXPECT_EQ(ssize_t(prefix.size()), ::write(fd, prefix.data(), prefix.size()));
             EXPECT_TRUE(write(fd));
             ::close(fd);
             return afterPrefix(file);
         }},
        {"append",
         [&](const std::function<bool(int)>& write) {
             const fs::path file = dir / "append.bin";
             kortest::WriteFile(file, prefix);
             const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND);
             EXPECT_TRUE(write(fd));
             ::close(fd);
             return afterPrefix(file);
         }},
        {"pipe",
         [&](const std::function<bool(int)>& write) {
             int ends[2];
             EXPECT_EQ(0, ::pipe(ends));
             std::string bytes;
             std::thread reader([&] { bytes = ReadAll(ends[0]); });
             EXPECT_TRUE(write(ends[1]));
             ::close(ends[1]);
             reader.join();
             ::close(ends[0]);
             return bytes;
         }},
    };
    for (const Sink& sink : sinks) {
        SCOPED_TRACE(sink.name);
        const std::string bytes = sink.run([](int fd) {
            ON_BinaryArchive archive(4, fd);
            return WriteChunks(archive);
        });
        EXPECT_TRUE(bytes == expected) << bytes.size() << " bytes, expected " << expected.size();
    }
}

TEST(ArchiveStream, FailedWritesAreReported)
{
    const int full = ::open("/dev/full", O_WRONLY);
    const int read_only = ::open("/dev/null", O_RDONLY);
    for (const int fd : {full, read_only, -1}) {
        SCOPED_TRACE(fd);
        ON_BinaryArchive archive(4, fd);
        EXPECT_FALSE(WriteChunks(archive));
        EXPECT_FALSE(archive.Flush());
    }
    ::close(full);
    ::close(read_only);
}

TEST(ArchiveStream, LargeModelsOpenInAnIndependentReader)
{
    KOR_REQUIRE_SHARED();
    const kortest::ScratchDir dir;
    ONX_Model model;
    archivetest::AddObject(model, archivetest::GridMesh(700)); // some 6 MB of mesh arrays
    archivetest::AddObject(model, new ON_Point(1, 2, 3));
    model.Polish();
    const fs::path file = dir / "large.3dm";
    ASSERT_TRUE(model.Write(file.wstring().c_str(), 4));
    ASSERT_GT(fs::file_size(file), 2u << 20);
    const kortest::CommandResult r = kortest::RunChecker("check_3dm.js", file, {"--strict"});
    ASSERT_EQ(0, r.exitCode) << r.err << r.out;
    const json summary = json::parse(r.out);
    EXPECT_EQ(json({{"Mesh", 1}, {"Point", 1}}), summary["objects_by_type"]);
}
