#include "MappedFile.h"
#include "TestSupport.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file cut short or written to while it is mapped: reading every byte
// costs no signal (what the file lost reads as zeros), and the mapping
// tells that the file is not what it was.
TEST(MappedFile, AFileCutOrWrittenWhileMappedIsNoLongerIntact)
{
    constexpr std::size_t kSize = 5 * 4096 + 100;
    const struct
    {
        const char* name;
        std::function<void(int fd)> change;
        std::size_t keptBytes; // the bytes before the first one changed
        bool cut;              // what follows them reads as zeros
    } cases[] = {
        {"unchanged", [](int) {}, kSize, false},
        {"cut to nothing", [](int fd) { ASSERT_EQ(ftruncate(fd, 0), 0); }, 0, true},
        {"cut inside a page", [](int fd) { ASSERT_EQ(ftruncate(fd, 4096 + 10), 0); }, 4096 + 10, true},
        {"written in place",
         [](int fd) {
             ASSERT_EQ(pwrite(fd, "y", 1, 7), 1);
             const timespec earlier[2] = {{1, 0}, {1, 0}};
             ASSERT_EQ(futimens(fd, earlier), 0);
         },
         7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kortest::ScratchDir dir;
        kortest::WriteFile(dir / "f", std::string(kSize, 'x'));
        const int fd = open((dir / "f").c_str(), O_RDWR);
        ASSERT_GE(fd, 0);
        MappedFile file;
        ASSERT_TRUE(file.Map(fd));
        c.change(fd);
        close(fd); // the mapping keeps a descriptor of its own
        ASSERT_EQ(file.Text().size(), kSize);
        std::size_t kept = 0;
        while (kept < kSize && file.Text()[kept] == 'x')
            ++kept;
        EXPECT_EQ(kept, c.keptBytes);
        if (c.cut)
            EXPECT_EQ(file.Text().find_first_not_of('\0', kept), std::string_view::npos);
        EXPECT_EQ(file.Intact(), c.keptBytes == kSize);
    }
}

TEST(MappedFile, OnlyARegularFileIsMapped)
{
    kortest::ScratchDir dir;
    kortest::WriteFile(dir / "empty", "");
    const int empty = open((dir / "empty").c_str(), O_RDONLY);
    MappedFile emptyFile;
    EXPECT_TRUE(emptyFile.Map(empty));
    EXPECT_TRUE(emptyFile.Text().empty());
    EXPECT_TRUE(emptyFile.Intact());
    close(empty);

    const int folder = open(dir.path().c_str(), O_RDONLY);
    MappedFile folderFile;
    EXPECT_FALSE(folderFile.Map(folder));
    EXPECT_EQ(errno, EINVAL);
    close(folder);
}

} // namespace
