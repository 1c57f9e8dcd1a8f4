/*
 * Tests KorRegistry, which keeps integer values per key in one INI file inside the folder named by
 * KOR_REGISTRY_DIR. Each test points that variable at a fresh scratch folder and clears it
 * afterwards. The cases cover values surviving into a new object, names and keys matched without
 * regard to case, defaults for missing or unreadable values, the rules for choosing a key, odd
 * names kept inside the folder, a folder that cannot be made, and several processes writing the
 * same key at once.
 */
#include "KorRegistry.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

const wchar_t kKey[] = L"Software\\Orvane\\Meshfold for AutoCAD";

class KorRegistryTest : public ::testing::Test
{
  protected:
    // Set before the test body runs, so every KorRegistry built in the test uses the scratch
    // folder; the 1 overwrites any value already there.
    void SetUp() override { setenv("KOR_REGISTRY_DIR", m_dir.path().c_str(), 1); }
    void TearDown() override { unsetenv("KOR_REGISTRY_DIR"); }

    // Every entry is counted, so a temporary file left behind would show up.
    size_t FileCount() const
    {
        size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_dir.path()))
            ++count;
        return count;
    }

    kortest::ScratchDir m_dir;
};

TEST_F(KorRegistryTest, ValuesRoundTripAndDefaultsStandInForMissingOnes)
{
    {
        KorRegistry registry;
        // A second argument of 1 creates the key if needed; 0 only opens it.
        EXPECT_EQ(registry.SetKey(kKey, 1), 1);
        EXPECT_EQ(registry.ReadInt(L"Type", 1), 1); // nothing stored yet
        EXPECT_EQ(registry.WriteInt(L"Type", -1), 1);
        EXPECT_EQ(registry.WriteInt(L"Resolution", 150), 1);
        EXPECT_EQ(registry.WriteInt(L"Type", 0), 1); // replaced, not added
    }
    // A new object made after the first was destroyed must read the values back from the file.
    KorRegistry registry;
    registry.SetKey(kKey, 1);
    EXPECT_EQ(registry.ReadInt(L"Type", 1), 0);
    EXPECT_EQ(registry.ReadInt(L"Resolution", 50), 150);
    EXPECT_EQ(registry.ReadInt(L"Missing", 42), 42);
    // Names and key paths compare without regard to case.
    EXPECT_EQ(registry.ReadInt(L"RESOLUTION", 50), 150);
    registry.SetKey(L"software\\orvane\\MESHFOLD FOR AUTOCAD", 0);
    EXPECT_EQ(registry.ReadInt(L"resolution", 50), 150);
    // One file for the key, no temporary left behind.
    EXPECT_EQ(FileCount(), 1u);
    // The file name is the key in lower case with each backslash written as %5C; the contents keep
    // the original case, with one line per name in the order first written.
    const std::string text = kortest::ReadFile(m_dir / "software%5Corvane%5Cmeshfold for autocad.ini");
    EXPECT_EQ(text, "[Software\\Orvane\\Meshfold for AutoCAD]\nType=0\nResolution=150\n");
}

TEST_F(KorRegistryTest, UnreadableValuesGiveTheDefault)
{
    // Each bad line fails in its own way: 99999999999 does not fit an int, 12abc has trailing
    // letters, one value is empty, one has a leading space, and "broken line" has no '='; ok holds
    // the smallest int.
    kortest::WriteFile(m_dir / "k.ini",
                       "[k]\nbig=99999999999\ntext=12abc\nempty=\nspaced= 7\nok=-2147483648\nbroken line\n");
    KorRegistry registry;
    ASSERT_EQ(registry.SetKey(L"K", 0), 1);
    for (const wchar_t* name : {L"big", L"text", L"empty", L"spaced", L"broken line"})
        EXPECT_EQ(registry.ReadInt(name, 5), 5) << std::wstring(name).size();
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    EXPECT_EQ(registry.ReadInt(L"ok", 5), -2147483647 - 1);
    // A later write keeps the other lines' values.
    EXPECT_EQ(registry.WriteInt(L"ok", 3), 1);
    EXPECT_EQ(registry.ReadInt(L"text", 0), 0);
    // Rewriting the file for "ok" keeps the unreadable line exactly as it was.
    EXPECT_NE(kortest::ReadFile(m_dir / "k.ini").find("text=12abc\n"), std::string::npos);
}

TEST_F(KorRegistryTest, KeySelection)
{
    KorRegistry registry;
    EXPECT_EQ(registry.PathIsValid(), 0);
    EXPECT_EQ(registry.WriteInt(L"Type", 1), 0); // no key selected
    // An empty key path is refused even with create set.
    EXPECT_EQ(registry.SetKey(L"", 1), 0);
    EXPECT_EQ(registry.SetKey(L"Software\\Absent", 0), 0); // open only: it does not exist
    EXPECT_EQ(registry.WriteInt(L"Type", 1), 0);
    EXPECT_EQ(registry.ReadInt(L"Type", 9), 9);
    // None of the failed calls left a file behind.
    EXPECT_EQ(FileCount(), 0u);

    // Names that are not plain file names stay inside the registry folder.
    EXPECT_EQ(registry.SetKey(L"../../escape/..", 1), 1);
    // The name holds '=' and a newline, and still reads back as one value.
    EXPECT_EQ(registry.WriteInt(L"a=b\nc", 4), 1);
    EXPECT_EQ(registry.ReadInt(L"a=b\nc", 0), 4);
    // The path with ".." made a single file inside the folder.
    EXPECT_EQ(FileCount(), 1u);
    // A 1000-character key path still gives a usable file.
    const std::wstring longPath(1000, L'x');
    EXPECT_EQ(registry.SetKey(longPath.c_str(), 1), 1);
    EXPECT_EQ(registry.WriteInt(L"v", 8), 1);
    EXPECT_EQ(registry.ReadInt(L"v", 0), 8);

    EXPECT_EQ(registry.SetKey(L"x", 1), 1);
    EXPECT_EQ(registry.PathIsValid(), 1); // one character is a path
    // The root key is HKEY_CURRENT_USER.
    EXPECT_EQ(registry.GetRootKey(), HKEY_CURRENT_USER);
    KorRegistry copy(registry);
    // The copy has its own path; changing it leaves the original on "x".
    copy.SetKey(L"other", 1);
    EXPECT_EQ(registry.GetCurrentPath(), CString(L"x"));
    EXPECT_EQ(copy.GetCurrentPath(), CString(L"other"));
    copy = registry; // an assigned accessor works on the same key
    EXPECT_EQ(copy.GetCurrentPath(), CString(L"x"));
    EXPECT_EQ(copy.WriteInt(L"shared", 3), 1);
    // A value written through the copy is read through the original, because both use the same key
    // file.
    EXPECT_EQ(registry.ReadInt(L"shared", 0), 3);
}

TEST_F(KorRegistryTest, AFolderThatCannotBeMadeGivesDefaults)
{
    // A file where the folder should be: no folder can be made below it.
    kortest::WriteFile(m_dir / "file", "x");
    // The folder would have to be made below a regular file, which cannot be done.
    setenv("KOR_REGISTRY_DIR", (m_dir / "file" / "registry").c_str(), 1);
    KorRegistry registry;
    // Choosing the key still works; only writing fails, and reading returns the default.
    EXPECT_EQ(registry.SetKey(kKey, 1), 1);
    EXPECT_EQ(registry.WriteInt(L"Type", 0), 0);
    EXPECT_EQ(registry.ReadInt(L"Type", 1), 1);
}

TEST_F(KorRegistryTest, ConcurrentWritersLoseNoValue)
{
    const int writers = 8;
    const int rounds = 20;
    for (int w = 0; w < writers; ++w) {
        // Eight child processes each write their own name 20 times into the same key; _exit ends a
        // child without running the test framework's exit handlers.
        if (fork() == 0) {
            KorRegistry registry;
            registry.SetKey(kKey, 1);
            const std::wstring name = L"Value" + std::to_wstring(w);
            for (int r = 1; r <= rounds; ++r)
                if (!registry.WriteInt(name.c_str(), r))
                    _exit(1);
            _exit(0);
        }
    }
    for (int w = 0; w < writers; ++w) {
        int status = 0;
        wait(&status);
        // Each child must have ended normally with status 0, meaning every one of its writes
        // reported success.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    KorRegistry registry;
    registry.SetKey(kKey, 0);
    // Each name must end at 20, so no process's write wiped out another's value, and only one file
    // remains.
    for (int w = 0; w < writers; ++w)
        EXPECT_EQ(registry.ReadInt((L"Value" + std::to_wstring(w)).c_str(), -1), rounds) << w;
    EXPECT_EQ(FileCount(), 1u);
}

} // namespace
