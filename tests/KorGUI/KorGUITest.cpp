/*
 * Tests that the progress bar and the dialog helpers reach the user only through the installed
 * FrontEnd. SetUp installs a RecordingFrontEnd and keeps the one it replaced, and TearDown puts
 * that one back, so each test sees only its own calls. The recorder writes messages, password
 * prompts and progress begin and end into one ordered list of text, and keeps progress fractions
 * in a second list. Password answers come from a field the test sets beforehand.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FrontEnd.h"
#include "KorGUIUtils.h"
#include "KorProgress.h"

namespace {

// Records what reaches the user and gives queued answers.
class RecordingFrontEnd : public FrontEnd
{
  public:
    void RunDialog(CDialog&) override {}
    // Every message box is answered with IDOK; the caption and text are logged together with the
    // owner window.
    int MessageBox(HWND owner, const CString& text, const CString& caption, UINT) override
    {
        events.push_back(L"message " + caption.str() + L": " + text.str());
        lastOwner = owner;
        return IDOK;
    }
    bool ChooseFile(const FileDialogRequest&, CString&) override { return false; }
    bool Password(const CString& title, const CString& prompt, CString& password, HWND owner) override
    {
        // The password is logged as it was before the prompt, so a test can see which value was
        // passed in.
        events.push_back(L"password " + title.str() + L" / " + prompt.str() + L" / " + password.str());
        lastOwner = owner;
        // A null answer means the user cancelled: false is returned and the caller's password is
        // left as it was.
        if (!passwordAnswer)
            return false;
        password = passwordAnswer;
        return true;
    }
    void ProgressBegin(const CString& title, const CString& text) override
    {
        events.push_back(L"begin " + title.str() + L" / " + text.str());
    }
    // Fractions go to their own list so the tests can check their count and their growth without
    // parsing text.
    void ProgressUpdate(double fraction) override { updates.push_back(fraction); }
    void ProgressEnd() override { events.push_back(L"end"); }

    std::vector<std::wstring> events;
    std::vector<double> updates;
    const wchar_t* passwordAnswer = nullptr;
    HWND lastOwner = nullptr;
};

class KorGUITest : public ::testing::Test
{
  protected:
    // Install returns the front end it replaces, which TearDown restores.
    void SetUp() override { m_previous = FrontEnd::Install(&m_user); }
    void TearDown() override { FrontEnd::Install(m_previous); }

    RecordingFrontEnd m_user;
    FrontEnd* m_previous = nullptr;
};

TEST_F(KorGUITest, ProgressShowsOnlyBetweenStartAndEndAndEndsFull)
{
    {
        KorProgress bar(L"Processing mesh", L"", 0.0, 100.0);
        // 300002 unit steps; a step made before StartProgress must not reach the user.
        bar.SetMax(3.0 * 100000 + 2);
        bar.StepIt(1.0);
        EXPECT_TRUE(m_user.events.empty());
        EXPECT_TRUE(m_user.updates.empty());
        bar.StartProgress();
        for (int i = 0; i < 3 * 100000 + 2; ++i)
            bar.StepIt(1.0);
        bar.EndProgress();
        // The second EndProgress must add no second "end" event.
        bar.EndProgress();
    }
    ASSERT_EQ(m_user.events, (std::vector<std::wstring>{L"begin Processing mesh / ", L"end"}));
    ASSERT_FALSE(m_user.updates.empty());
    EXPECT_EQ(m_user.updates.front(), 0.0);
    EXPECT_EQ(m_user.updates.back(), 1.0);
    // 300002 steps in at most 1001 updates means about 300 steps per update on average.
    EXPECT_LE(m_user.updates.size(), 1001u); // small steps are gathered
    for (size_t i = 1; i < m_user.updates.size(); ++i)
        EXPECT_GT(m_user.updates[i], m_user.updates[i - 1]);
}

TEST_F(KorGUITest, ProgressDestructorClosesAShownDisplayOnly)
{
    {
        // A bar that was never started must not send "end" when it is destroyed.
        KorProgress unseen(L"t", L"x", 0.0, 10.0);
    }
    EXPECT_TRUE(m_user.events.empty());
    {
        KorProgress bar(L"t", L"x", 0.0, 0.0); // an empty range is full at once
        // Destroyed while shown, so its destructor sends the single full update and "end".
        bar.StartProgress();
    }
    EXPECT_EQ(m_user.events, (std::vector<std::wstring>{L"begin t / x", L"end"}));
    EXPECT_EQ(m_user.updates, std::vector<double>{1.0});
}

TEST_F(KorGUITest, PasswordGivesTheEnteredTextOrLeavesItOnCancel)
{
    HWND window = reinterpret_cast<HWND>(0x1234);
    CString password = L"old";
    m_user.passwordAnswer = L"s3cret";
    // The owner is passed by address and read through it; 1 means the entry was accepted and the
    // password replaced.
    EXPECT_EQ(KorGUIUtils::Password(L"RP Password", L"Password for a.rp", password, &window), 1);
    EXPECT_EQ(password, CString(L"s3cret"));
    // The prompt was handed the old value "old", not the new one.
    EXPECT_EQ(m_user.events.back(), L"password RP Password / Password for a.rp / old");
    EXPECT_EQ(m_user.lastOwner, window);

    m_user.passwordAnswer = nullptr;
    // A null owner pointer gives a null owner; a cancel returns 0 and keeps "s3cret".
    EXPECT_EQ(KorGUIUtils::Password(L"RP Password", L"Password for a.rp", password, nullptr), 0);
    EXPECT_EQ(password, CString(L"s3cret"));
    EXPECT_EQ(m_user.lastOwner, nullptr);
}

TEST_F(KorGUITest, AboutShowsTheTitle)
{
    // About goes out as a message box with the caption "About".
    KorGUIUtils::About(L"Meshfold for AutoCAD 2009 version 1.0", nullptr);
    EXPECT_EQ(m_user.events,
              (std::vector<std::wstring>{L"message About: Meshfold for AutoCAD 2009 version 1.0"}));
}

} // namespace
