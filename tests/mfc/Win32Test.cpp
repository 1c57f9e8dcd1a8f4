/*
 * Checks the Win32 calls the layer provides on POSIX. LoadLibraryW, GetProcAddress and module
 * names work over shared libraries, with Windows error codes. ShellExecuteW passes the file as a
 * single argument to the opener named by KOR_OPEN_COMMAND. UuidCreate makes random version-4 ids.
 * The temporary folder comes from the environment, and TemporaryFiles::Create refuses links.
 * Window handles, the update region and the owner of message boxes are recorded through a queued
 * front end.
 */
#include "FrontEndScope.h"
#include "CStringPrinter.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets an environment variable for one scope.
using kortest::ScopedEnv;

TEST(Libraries, LoadLookUpAndFree)
{
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(L"Lamellon-missing-for-test.dll"), nullptr);
    // A missing library sets ERROR_MOD_NOT_FOUND as the last error, as Windows does.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(LoadLibraryW(L""), nullptr);
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);

    HMODULE module = LoadLibraryW(CString(MFC_TEST_MODULE));
    ASSERT_NE(module, nullptr);
    EXPECT_NE(GetProcAddress(module, "ShowModuleDialog"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "NoSuchFunction"), nullptr);
    // A failed lookup sets ERROR_PROC_NOT_FOUND.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    CString path;
    EXPECT_GT(GetModuleFileNameW(module, path), 0u);
    // 22 is the length of "/libmfc_test_module.so": 1 + 18 + 3.
    EXPECT_EQ(path.Right(22), L"/libmfc_test_module.so");
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST(Libraries, ModuleOfAnAddressAndTheProgram)
{
    HMODULE self = nullptr;
    // With FROM_ADDRESS the name argument is really an address, here one inside the library
    // holding LoadLibraryW. UNCHANGED_REFCOUNT means no FreeLibrary is owed.
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                       GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   reinterpret_cast<const wchar_t*>(&LoadLibraryW), &self));
    CString library;
    GetModuleFileNameW(self, library);
    EXPECT_NE(library.Find(L"libmfc.so"), -1) << library.GetString();
    CString program;
    // A null module gives the program's own path; 10 is the length of "/mfc_tests".
    EXPECT_GT(GetModuleFileNameW(nullptr, program), 0u);
    EXPECT_EQ(program.Right(10), L"/mfc_tests");
}

TEST(Shell, OpenRunsTheOpenerWithTheFileAsOneArgument)
{
    kortest::ScratchDir dir;
    // The file name would run a command if it ever reached a shell.
    std::string name = "help; touch injected $(touch injected2).chm";
    kortest::WriteFile(dir / name, "x");
    std::string script = (dir / "opener.sh").string();
    // The opener writes its argument into "seen" beside the file, but only when it got exactly one
    // argument.
    kortest::WriteFile(script,
                       "#!/bin/sh\n[ $# -eq 1 ] && printf '%s' \"$1\" > \"$(dirname \"$1\")/seen\"\n");
    chmod(script.c_str(), 0700);
    CString file((dir / name).c_str());
    {
        ScopedEnv opener("KOR_OPEN_COMMAND", script.c_str());
        // As with Windows ShellExecute, a result above 32 means success and 32 or less means
        // failure.
        EXPECT_GT(reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, L"open", file, L"", nullptr, SW_SHOW)),
                  32);
        EXPECT_EQ(kortest::ReadFile(dir / "seen"), (dir / name).string());
        EXPECT_FALSE(std::filesystem::exists(dir / "injected"));
        EXPECT_FALSE(std::filesystem::exists(dir / "injected2"));
        // A missing file and the unsupported "print" verb both fail.
        EXPECT_LE(reinterpret_cast<intptr_t>(ShellExecuteW(
                      nullptr, L"open", CString((dir / "none.chm").c_str()), L"", nullptr, SW_SHOW)),
                  32);
        EXPECT_LE(reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, L"print", file, L"", nullptr, SW_SHOW)),
                  32);
    }
    // An opener that exits non-zero, or that cannot be found, also counts as failure.
    ScopedEnv failing("KOR_OPEN_COMMAND", "false");
    EXPECT_LE(reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, L"open", file, nullptr, nullptr, SW_SHOW)),
              32);
    ScopedEnv missing("KOR_OPEN_COMMAND", "/nonexistent/opener");
    EXPECT_LE(reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, L"open", file, nullptr, nullptr, SW_SHOW)),
              32);
}

TEST(Uuid, RandomVersionFourAndNeverNil)
{
    std::set<std::pair<uint64_t, uint64_t>> seen;
    for (int i = 0; i < 1000; ++i) {
        GUID id;
        ASSERT_EQ(UuidCreate(&id), RPC_S_OK);
        EXPECT_NE(id, GUID_NULL);
        // The top four bits of Data3 carry version 4, and the top two bits of Data4[0] are 10, the
        // standard variant.
        EXPECT_EQ(id.Data3 >> 12, 4);
        EXPECT_EQ(id.Data4[0] & 0xC0, 0x80);
        uint64_t a, b;
        // Each id is split into two 64-bit halves, so 1000 distinct pairs show that no id
        // repeated.
        std::memcpy(&a, &id, 8);
        std::memcpy(&b, reinterpret_cast<const char*>(&id) + 8, 8);
        seen.insert({a, b});
    }
    EXPECT_EQ(seen.size(), 1000u);
    static_assert(sizeof(GUID) == 16);
}

TEST(Environment, TemporaryFolderResolution)
{
    kortest::ScratchDir dir;
    // All three variables start unset, and ScopedEnv puts back each one's earlier value when the
    // scope ends.
    ScopedEnv temp("temp", nullptr), TEMP("TEMP", nullptr), tmpdir("TMPDIR", nullptr);
    {
        // The folder comes from lowercase temp first, then TEMP, then TMPDIR.
        ScopedEnv set("TMPDIR", "/tmp/from-tmpdir");
        EXPECT_EQ(TemporaryFiles::Folder(), L"/tmp/from-tmpdir");
        ScopedEnv upper("TEMP", "/tmp/from-TEMP");
        EXPECT_EQ(TemporaryFiles::Folder(), L"/tmp/from-TEMP");
        ScopedEnv lower("temp", dir.path().c_str());
        EXPECT_EQ(TemporaryFiles::Folder(), CString(dir.path().c_str()));
        // PathOf joins the folder and the name with a slash.
        EXPECT_EQ(TemporaryFiles::PathOf(L"KorTemp.stl"), CString((dir.path() / "KorTemp.stl").c_str()));
        EXPECT_STREQ(_wgetenv(L"temp"), CString(dir.path().c_str()));
    }
    // Leaving the inner scope unset temp again.
    EXPECT_EQ(_wgetenv(L"temp"), nullptr);
    // None set: a folder of this user that nobody else may enter.
    CString own = TemporaryFiles::Folder();
    ASSERT_FALSE(own.IsEmpty());
    struct stat info;
    ASSERT_EQ(lstat(Utf8::Encode(own.str()).c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST(Environment, TemporaryFilesRefuseLinksAndArePrivate)
{
    kortest::ScratchDir dir;
    CString path((dir / "KorTemp.stl").c_str());
    FILE* file = TemporaryFiles::Create(path, true);
    ASSERT_NE(file, nullptr);
    fputs("solid", file);
    fclose(file);
    struct stat info;
    ASSERT_EQ(stat((dir / "KorTemp.stl").c_str(), &info), 0);
    // Created files are private: 0600 whatever the umask.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A second creation empties it.
    file = TemporaryFiles::Create(path, false);
    ASSERT_NE(file, nullptr);
    fclose(file);
    EXPECT_EQ(kortest::ReadFile(dir / "KorTemp.stl"), "");

    // A planted symbolic link or hard link is refused and its target untouched.
    kortest::WriteFile(dir / "victim", "precious");
    // A planted symbolic link and a hard link to another file are both refused, and the file they
    // point to keeps its bytes.
    std::filesystem::create_symlink(dir / "victim", dir / "TempPlot.txt");
    EXPECT_EQ(TemporaryFiles::Create(CString((dir / "TempPlot.txt").c_str()), false), nullptr);
    std::filesystem::create_hard_link(dir / "victim", dir / "hard.stl");
    EXPECT_EQ(TemporaryFiles::Create(CString((dir / "hard.stl").c_str()), true), nullptr);
    EXPECT_EQ(kortest::ReadFile(dir / "victim"), "precious");
    // A missing parent folder and an empty path both give null.
    EXPECT_EQ(TemporaryFiles::Create(CString((dir / "sub").c_str()) + L"/x", true), nullptr);
    EXPECT_EQ(TemporaryFiles::Create(L"", true), nullptr);
}

TEST(Windows, HandlesOwnersAndRepaint)
{
    CWnd main;
    ASSERT_TRUE(main.Create(nullptr, L"Host", 0, RECT{}, nullptr, 0));
    HWND handle = main.m_hWnd;
    EXPECT_TRUE(IsWindow(handle));
    EXPECT_EQ(CWnd::FromHandle(handle), &main);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    // FromHandle maps only registered handles; any other pointer gives null.
    EXPECT_EQ(CWnd::FromHandle(reinterpret_cast<HWND>(&main)), nullptr);
    // A new window has no update region. InvalidateRect adds one and ValidateRect clears it.
    EXPECT_FALSE(GetUpdateRect(handle, nullptr, FALSE));
    EXPECT_TRUE(InvalidateRect(handle, nullptr, TRUE));
    EXPECT_TRUE(GetUpdateRect(handle, nullptr, FALSE));
    ValidateRect(handle, nullptr);
    EXPECT_FALSE(GetUpdateRect(handle, nullptr, FALSE));

    QueuedFrontEnd queued;
    // For this scope, message boxes are recorded in the queued front end instead of being shown.
    const FrontEndScope frontEndScope(queued);
    // Boxes and dialogs without an owner of their own belong to the window
    // the user works in: the host's main window.
    CWinThread* thread = AfxGetThread();
    ASSERT_NE(thread, nullptr);
    // The first created window became the thread's main window.
    EXPECT_EQ(thread->GetMainWnd(), &main);
    AfxMessageBox(L"A read is already active");
    EXPECT_EQ(queued.Record().at(0).owner, handle);
    CWnd other;
    thread->m_pMainWnd = &other;
    EXPECT_EQ(AfxGetThread()->GetMainWnd(), &other);
    // With the main window cleared, a box shown through main.MessageBox is still owned by main's
    // handle.
    thread->m_pMainWnd = nullptr;
    main.MessageBox(L"Error reading point file", L"Error", MB_ICONWARNING);
    EXPECT_EQ(queued.Record().back().owner, handle);
    EXPECT_EQ(queued.Record().back().caption, L"Error");

    // Once the window is destroyed, its handle is invalid, the thread has no main window and
    // InvalidateRect on the dead handle fails.
    EXPECT_TRUE(main.DestroyWindow());
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(AfxGetThread()->GetMainWnd(), nullptr);
    EXPECT_FALSE(InvalidateRect(handle, nullptr, TRUE));
}

} // namespace
