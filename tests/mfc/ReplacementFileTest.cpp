/*
 * Checks ReplacementFile, TemporaryFile and InputFile against the real file system. A replacement
 * writes into a pending file beside the target, and only Commit puts the new bytes under the
 * target's name. If the replacement is abandoned or fails, the old bytes stay and no pending file
 * is left. Further checks cover permissions, symbolic links, names that are not UTF-8, refused
 * targets and errno values. A FileCalls subclass is injected to log the open, sync and rename
 * calls in order. The temporary-file checks cover folders taken from the environment, unique
 * private names, removal at scope end, and a fallback folder that goes away when the process
 * exits.
 */
#include "FileCalls.h"
#include "InputFile.h"
#include "ReplacementFile.h"
#include "TemporaryFile.h"
#include "TemporaryFiles.h"
#include "TestSupport.h"
#include "Utf8.h"
#include "mfc.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gathers every entry name directly inside a folder, so a check can show that no pending file was
// left beside the target; directory_iterator skips only "." and "..".
std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The && chain stops at the first false, so Commit is never called after a failed Open or Write;
// in that case the object leaves scope uncommitted.
bool Replace(const std::string& target, const std::string& bytes)
{
    ReplacementFile file(target);
    return file.Open() && file.Write(bytes.data(), bytes.size()) && file.Commit();
}

// Keeps the set-id and sticky bits along with rwx, so dropped set-id bits show up. A failed stat
// gives 0. stat follows links, so for a link this is its target's mode.
unsigned Mode(const fs::path& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

TEST(ReplacementFile, ReplacesOnlyOnCommitAndLeavesNothingElse)
{
    kortest::ScratchDir dir;
    const std::string target = dir / "model.txt";
    kortest::WriteFile(target, "old");
    {
        ReplacementFile file(target);
        ASSERT_TRUE(file.Open());
        // Stream hands out a stdio handle on the pending file, so FILE*-based writers can fill it
        // instead of calling Write.
        ASSERT_NE(file.Stream(), nullptr);
        fputs("new", file.Stream());
        // Before Commit the target still holds the old bytes, and the folder holds exactly two
        // names: the target and the pending file beside it.
        EXPECT_EQ(kortest::ReadFile(target), "old");
        EXPECT_EQ(Names(dir.path()).size(), 2u);
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(kortest::ReadFile(target), "new");
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"model.txt"});

    // Abandoned: the old file stays and the new one goes.
    {
        // This block never calls Commit, so leaving it must discard "lost" and remove the pending
        // file, while the target keeps what the first block committed.
        ReplacementFile file(target);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("lost", 4));
    }
    EXPECT_EQ(kortest::ReadFile(target), "new");
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"model.txt"});

    // A new file gets the permissions of any new file.
    const mode_t mask = umask(022);
    ASSERT_TRUE(Replace(dir / "fresh", "x"));
    umask(mask);
    // With no target to copy a mode from, the file gets the plain creation mode: 0666 with the 022
    // mask cleared gives 0644.
    EXPECT_EQ(Mode(dir / "fresh"), 0644u);
}

TEST(ReplacementFile, FailedWriteLeavesOldFileAndNoPartialFile)
{
    kortest::ScratchDir dir;
    const std::string target = dir / "big.bin";
    kortest::WriteFile(target, "previous contents");
    // 65536 bytes, far past the 4096-byte size limit set below, so writing must fail partway.
    const std::string bytes(1 << 16, 'x');
    // Both write paths are tried: the FILE* stream, whose fwrite result is ignored so the failure
    // must surface later, and Write, which reports it at once.
    for (bool stream : {false, true}) {
        SCOPED_TRACE(stream ? "stream" : "descriptor");
        ReplacementFile file(target);
        ASSERT_TRUE(file.Open());
        {
            // The limit lasts only for this block, and Commit is called inside it, so any bytes
            // still buffered also hit the limit when they are flushed.
            kortest::FileSizeLimit full(4096);
            if (stream)
                fwrite(bytes.data(), 1, bytes.size(), file.Stream());
            else
                EXPECT_FALSE(file.Write(bytes.data(), bytes.size()));
            EXPECT_FALSE(file.Commit());
        }
        // Error still holds the failure's errno after the limit is lifted.
        EXPECT_NE(file.Error(), 0);
        // A failed replacement changes nothing: the old contents remain and the folder holds only
        // the target.
        EXPECT_EQ(kortest::ReadFile(target), "previous contents");
        EXPECT_EQ(Names(dir.path()), std::set<std::string>{"big.bin"});
    }
}

TEST(ReplacementFile, KeepsPermissionsAndWritesThroughLinks)
{
    kortest::ScratchDir dir;
    kortest::WriteFile(dir / "private", "old");
    // Leaves only owner read and write, 0600, so the replacement must copy this mode rather than
    // use the 0644 creation default.
    fs::permissions(dir / "private", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(Replace(dir / "private", "new"));
    EXPECT_EQ(Mode(dir / "private"), 0600u);
    EXPECT_EQ(kortest::ReadFile(dir / "private"), "new");

    // A link, a relative link to a link, and a link to a file not made yet.
    fs::create_directory(dir / "real");
    kortest::WriteFile(dir / "real" / "data", "old");
    // Three links: "absolute" points at the full path of real/data, "chain" is a relative link to
    // "absolute", and "dangling" names real/later, which does not exist yet.
    fs::create_symlink(dir / "real" / "data", dir / "absolute");
    fs::create_symlink("absolute", dir / "chain");
    fs::create_symlink("real/later", dir / "dangling");
    // Through each link, the bytes land in the final regular file and the link itself stays a link
    // instead of being replaced by a plain file.
    for (const char* link : {"absolute", "chain"}) {
        ASSERT_TRUE(Replace(dir / link, link));
        EXPECT_TRUE(fs::is_symlink(dir / link));
        EXPECT_EQ(kortest::ReadFile(dir / "real" / "data"), link);
    }
    // A dangling link is followed too: the file it names is created as real/later.
    ASSERT_TRUE(Replace(dir / "dangling", "made"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
    EXPECT_EQ(kortest::ReadFile(dir / "real" / "later"), "made");

    // A link that points at itself makes Open fail with ELOOP, the kernel's error for too many
    // levels of links.
    fs::create_symlink("loop", dir / "loop");
    ReplacementFile loop((dir / "loop").string());
    EXPECT_FALSE(loop.Open());
    EXPECT_EQ(loop.Error(), ELOOP);
}

TEST(ReplacementFile, AnyNameAndNonFileTargets)
{
    kortest::ScratchDir dir;
    // A name that is not UTF-8 reaches the file system byte for byte.
    const std::string latin1 = (dir / "caf\xe9.txt").string();
    // Decoding with Escape keeps the invalid byte in escaped wide form. Reading back through the
    // raw byte path shows it reached the file system unchanged.
    const CString wide(Utf8::Decode(latin1, Utf8::Invalid::Escape));
    {
        ReplacementFile file(wide.GetString());
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("ok", 2));
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(kortest::ReadFile(latin1), "ok");

    struct Case
    {
        std::string target;
        int error;
    };
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Open reports ENOENT for an empty path and for a missing parent folder, and EISDIR for a
    // folder. For a FIFO with no reader it reports ENXIO, which is what a non-blocking write-only
    // open gives, so nothing waits for a reader.
    for (const Case& c : std::vector<Case>{{"", ENOENT},
                                           {dir.path().string(), EISDIR},
                                           {(dir / "no" / "such").string(), ENOENT},
                                           {(dir / "fifo").string(), ENXIO}}) {
        SCOPED_TRACE(c.target);
        ReplacementFile file(c.target);
        EXPECT_FALSE(file.Open());
        EXPECT_EQ(file.Error(), c.error);
    }
    // The refused FIFO stays where it was and is not replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));

    // A device is written in place and stays a device.
    if (fs::exists("/dev/full")) {
        ReplacementFile full(std::string("/dev/full"));
        ASSERT_TRUE(full.Open());
        full.Write("x", 1);
        EXPECT_FALSE(full.Commit());
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
}

TEST(TemporaryFile, EachCallGetsItsOwnFileRemovedAtTheEnd)
{
    kortest::ScratchDir dir;
    // Sets the lowercase "temp" variable, which TemporaryFiles::Folder prefers over TEMP and
    // TMPDIR, as the Environment checks show.
    ASSERT_EQ(setenv("temp", dir.path().c_str(), 1), 0);
    std::set<std::string> paths;
    {
        TemporaryFile first(L"KorTemp", L".stl");
        TemporaryFile second(L"KorTemp", L".stl");
        // Each file lies directly in the chosen folder, starts with the prefix and a dash, keeps
        // the extension and has mode 0600.
        for (const TemporaryFile* file : {&first, &second}) {
            const fs::path path(Utf8::Encode(file->Path().str()));
            ASSERT_FALSE(file->Path().IsEmpty());
            EXPECT_EQ(path.parent_path(), dir.path());
            EXPECT_EQ(path.filename().string().rfind("KorTemp-", 0), 0u);
            EXPECT_EQ(path.extension(), ".stl");
            EXPECT_EQ(Mode(path), 0600u);
            paths.insert(path.string());
        }
    }
    // Same prefix and extension still gave two distinct paths, and the folder is empty once both
    // go out of scope, so each removed its own file.
    EXPECT_EQ(paths.size(), 2u);
    EXPECT_TRUE(fs::is_empty(dir.path()));
    // When the folder named by temp does not exist, the constructor still returns and Path comes
    // back empty.
    ASSERT_EQ(setenv("temp", (dir / "missing").c_str(), 1), 0);
    EXPECT_TRUE(TemporaryFile(L"TempPlot", L".txt").Path().IsEmpty());
    unsetenv("temp");
}

TEST(InputFile, RefusesWhatIsNotARegularFileAtOnce)
{
    kortest::ScratchDir dir;
    kortest::WriteFile(dir / "text", "a\r\nb");
    // In "rt" mode the CRLF arrives as a single line feed, as in Windows text mode.
    FILE* text = InputFile::Open(CString((dir / "text").c_str()), L"rt");
    ASSERT_NE(text, nullptr);
    char line[8] = {};
    ASSERT_NE(fgets(line, sizeof line, text), nullptr);
    EXPECT_STREQ(line, "a\n");
    fclose(text);

    // None of the paths below is a regular file: a FIFO with no writer, a character device, a
    // folder and a missing name. A blocking open of the FIFO for reading would wait for a writer,
    // so the five-second bound shows each one is refused without waiting.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    for (const fs::path& path : {dir / "fifo", fs::path("/dev/zero"), dir.path(), dir / "missing"}) {
        SCOPED_TRACE(path.string());
        for (const wchar_t* mode : {L"rb", L"rt"}) {
            // Cleared so the check below shows that Open itself set errno.
            errno = 0;
            EXPECT_EQ(InputFile::Open(CString(path.c_str()), mode), nullptr);
            EXPECT_NE(errno, 0);
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // A write mode is refused: InputFile opens only for reading.
    EXPECT_EQ(InputFile::Open(CString((dir / "text").c_str()), L"w"), nullptr);
}

namespace {

// Logs the calls a replacement file makes and plants a file of someone else
// at the first name it tries, as a rival writer could.
class WatchedCalls : public FileCalls
{
  public:
    // The first call that creates a file writes a file at that very name before forwarding, so the
    // real create finds the name taken.
    int Open(const char* path, int flags, unsigned mode) override
    {
        if (planted.empty() && (flags & O_CREAT)) {
            planted = path;
            kortest::WriteFile(planted, "planted");
        }
        log.push_back("open");
        return FileCalls::Open(path, flags, mode);
    }
    int Sync(int fd) override
    {
        // The descriptor goes into the log so the check can match it against the pending file's
        // Descriptor.
        log.push_back("sync " + std::to_string(fd));
        return FileCalls::Sync(fd);
    }
    int Rename(const char* from, const char* to) override
    {
        log.push_back("rename");
        return FileCalls::Rename(from, to);
    }

    // Path of the planted file; stays empty until the first creating open.
    std::string planted;
    // Names of the intercepted calls, in the order they were made.
    std::vector<std::string> log;
};

} // namespace

TEST(ReplacementFile, NeverTakesOverAnExistingNameAndSyncsBeforeTheRename)
{
    kortest::ScratchDir dir;
    const std::string target = dir / "settings";
    kortest::WriteFile(target, "old");
    WatchedCalls calls;
    // Passing calls routes the replacement's open, sync and rename through WatchedCalls.
    ReplacementFile file(target, calls);
    ASSERT_TRUE(file.Open());
    const int fd = file.Descriptor();
    ASSERT_TRUE(file.Write("new", 3));
    // Commit(true) asks for a sync of the pending file before it is renamed over the target.
    ASSERT_TRUE(file.Commit(true));

    EXPECT_EQ(kortest::ReadFile(target), "new");
    // The planted file was neither written nor moved: the second name was used.
    EXPECT_EQ(kortest::ReadFile(calls.planted), "planted");
    // Two opens: the first hit the planted name, the second made the pending file. Then one sync
    // on that file's descriptor, then the rename.
    EXPECT_EQ(calls.log, (std::vector<std::string>{"open", "open", "sync " + std::to_string(fd), "rename"}));
}

TEST(ReplacementFile, RefusesWhatOpenWouldRefuseAndDropsSetIdBits)
{
    kortest::ScratchDir dir;
    const unsigned user = kortest::UnprivilegedUser();
    // The folder goes to the unprivileged user, so that user may create pending files in it.
    ASSERT_EQ(chown(dir.path().c_str(), user, user), 0);
    struct Case
    {
        const char* name;
        unsigned mode;
        bool replaced;
    };
    // In a folder the user owns, a rename could replace even a 0444 file, but the replacement must
    // refuse it as a write open would. The 0644 file is replaced.
    for (const Case& c : {Case{"read-only", 0444, false}, Case{"writable", 0644, true}}) {
        SCOPED_TRACE(c.name);
        const fs::path target = dir / c.name;
        kortest::WriteFile(target, "old");
        ASSERT_EQ(chown(target.c_str(), user, user), 0);
        ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
        const bool replaced = kortest::RunUnprivileged([&] {
            ReplacementFile file(target.string());
            const bool opened = file.Open();
            // RunUnprivileged runs this as that user. A refusal with EACCES maps to false, so both
            // cases compare one bool with replaced.
            return opened ? file.Write("new", 3) && file.Commit() : file.Error() != EACCES;
        });
        EXPECT_EQ(replaced, c.replaced);
        EXPECT_EQ(kortest::ReadFile(target), c.replaced ? "new" : "old");
    }
    // Neither case left a pending file behind.
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"read-only", "writable"}));

    for (unsigned mode : {04755u, 02755u, 06711u}) {
        SCOPED_TRACE(mode);
        const fs::path target = dir / "program";
        kortest::WriteFile(target, "old");
        ASSERT_EQ(chmod(target.c_str(), mode), 0);
        ASSERT_TRUE(Replace(target, "new"));
        // Only the rwx bits survive: 04755 becomes 0755, 02755 becomes 0755 and 06711 becomes
        // 0711.
        EXPECT_EQ(Mode(target), mode & 0777);
    }
}

TEST(ReplacementFile, FollowsLinksInStickyFoldersOnlyAsTheKernelWould)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give links and folders to another user";
    const unsigned other = kortest::UnprivilegedUser();
    struct Case
    {
        const char* name;
        unsigned folderMode;
        unsigned folderOwner;
        unsigned linkOwner;
        bool followed;
    };
    // The cases follow the kernel's protected-symlinks rule, with the follower being root. In a
    // sticky, world-writable folder a link is followed only if its owner is the follower or the
    // folder's owner. Only the first case meets none of these, so only it is refused.
    for (const Case& c : {Case{"another user's link in /tmp-like folder", 01777, 0, other, false},
                          Case{"the folder owner's link", 01777, other, other, true},
                          Case{"own link", 01777, other, 0, true},
                          Case{"not sticky", 0777, 0, other, true},
                          Case{"sticky, not world-writable", 01775, 0, other, true}}) {
        SCOPED_TRACE(c.name);
        kortest::ScratchDir dir;
        kortest::WriteFile(dir / "real", "old");
        fs::create_directory(dir / "shared");
        const fs::path link = dir / "shared" / "link";
        fs::create_symlink(dir / "real", link);
        // lchown changes the owner of the link itself, not of its target.
        ASSERT_EQ(lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        ASSERT_EQ(chown((dir / "shared").c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(chmod((dir / "shared").c_str(), c.folderMode), 0);

        ReplacementFile file(link.string());
        EXPECT_EQ(file.Open() && file.Write("new", 3) && file.Commit(), c.followed);
        // A followed link leaves Error at 0, while a refused one reports EACCES, as the kernel
        // would.
        EXPECT_EQ(file.Error(), c.followed ? 0 : EACCES);
        EXPECT_EQ(kortest::ReadFile(dir / "real"), c.followed ? "new" : "old");
        EXPECT_TRUE(fs::is_symlink(link));
        // The link stays a link and no pending file remains in the shared folder.
        EXPECT_EQ(Names(dir / "shared"), std::set<std::string>{"link"});
    }
}

// When /tmp/kor-<uid> is taken by someone else's link, a run makes a private
// folder of its own beside it and removes it when it ends. Run as a user of
// its own so that the real folder of the user running the tests is left alone.
TEST(TemporaryFile, FolderMadeBecauseTheUsualOneIsTakenGoesAtExit)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run as a user whose private folder can be taken";
    // Derived from the pid so that concurrent runs likely get different uids; pid 1234567, for
    // example, gives 200000 + 34567 = 234567.
    const unsigned user = 200000u + unsigned(getpid()) % 100000u;
    const std::string usual = "/tmp/kor-" + std::to_string(user);
    // Collects /tmp entries named like the usual folder plus a dash, which is the form the
    // fallback folder takes.
    const auto leftovers = [&] {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator("/tmp"))
            if (entry.path().string().rfind(usual + "-", 0) == 0)
                found.insert(entry.path().string());
        return found;
    };
    fs::remove(usual);
    // A dangling link now sits at the usual folder's name, so the run cannot use it.
    fs::create_symlink("/nonexistent", usual);
    const pid_t child = fork();
    if (child == 0) {
        // setgid must come before setuid, because after setuid the process can no longer change
        // its group.
        if (setgid(user) != 0 || setuid(user) != 0)
            _exit(2);
        // With all three variables unset, Folder must fall back to the per-user folder under /tmp.
        unsetenv("temp");
        unsetenv("TEMP");
        unsetenv("TMPDIR");
        const std::string folder = Utf8::Encode(TemporaryFiles::Folder().str());
        // Counts as fresh only if the folder is the dash-suffixed fallback and is private, mode
        // 0700.
        const bool fresh = folder.rfind(usual + "-", 0) == 0 && Mode(folder) == 0700;
        const bool file = !TemporaryFile(L"KorTemp", L".stl").Path().IsEmpty();
        // A normal exit, so that what the process made is cleared away.
        std::exit(fresh && file ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The fallback folder and its file are gone once the child has exited normally.
    EXPECT_EQ(leftovers(), std::set<std::string>{});
    // The planted link is left untouched.
    EXPECT_TRUE(fs::is_symlink(usual));
    fs::remove(usual);
}
