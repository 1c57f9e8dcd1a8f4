/*
 * Checks that the front end answers selection prompts, message boxes and file dialogs from one
 * scripted stream of command-line input, echoing each prompt and reply into the transcript. The
 * fixture builds a front end on the host console, and m_scope makes it the current one for the
 * test. A dialog reply of *Cancel*, or input that has run out, makes ChooseFile fail, and the
 * console records where the input ran out.
 */
#include "HostTest.h"

#include "ArxFrontEnd.h"
#include "ArxHost.h"
#include "Utf8.h"
#include "arx.h"

namespace {

class FrontEndTest : public HostTest
{
  protected:
    ArxFrontEnd m_frontEnd{ArxHost::instance().console()};
    // Declared after m_frontEnd so the scope is built on a live front end and is destroyed before
    // it.
    FrontEndScope m_scope{m_frontEnd};
};

TEST_F(FrontEndTest, BoxesAndFileDialogsShareTheCommandLine)
{
    // The handle A1 lets the "#A1" reply select this line.
    arxtest::AddToModelSpace(new AcDbLine, 0xA1);
    arxtest::SetInput("#A1\n\n; the file\nout/scene.vtk\n*Cancel*\n");
    ads_name set;
    ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, set), RTNORM);
    acedSSFree(set);

    EXPECT_EQ(MessageBoxW(adsw_acadMainWnd(), L"Text", L"Caption", MB_ICONWARNING), IDOK);
    FileDialogRequest request;
    request.open = false;
    // A save request is prompted as "Save As", with the filter's description in parentheses.
    request.filter = L"VTK Files (*.vtk)|*.vtk||";
    CString path;
    ASSERT_TRUE(FrontEnd::Current().ChooseFile(request, path));
    EXPECT_EQ(path.str(), L"out/scene.vtk");
    EXPECT_FALSE(FrontEnd::Current().ChooseFile(request, path)); // *Cancel*
    EXPECT_FALSE(FrontEnd::Current().ChooseFile(request, path)); // end of input

    EXPECT_EQ(arxtest::Transcript(), L"Select objects: #A1\n1 found\nSelect objects: \n"
                                     L"Caption: Text\n"
                                     L"Save As (VTK Files (*.vtk)): out/scene.vtk\n"
                                     L"Save As (VTK Files (*.vtk)): *Cancel*\n"
                                     L"Save As (VTK Files (*.vtk)): \n");
}

// A reply names a file by its bytes, UTF-8 or not; input that runs out in a
// dialog names the dialog.
TEST_F(FrontEndTest, FileNamesKeepTheirBytesAndADialogLeftWaitingIsNamed)
{
    // The bytes \xff\xfe are not valid UTF-8, yet they must come back unchanged after the
    // wide-string round trip.
    arxtest::SetInput("t\xff\xfe.vtk\n");
    FileDialogRequest request;
    request.open = false;
    request.filter = L"VTK Files (*.vtk)|*.vtk||";
    CString path;
    ASSERT_TRUE(FrontEnd::Current().ChooseFile(request, path));
    EXPECT_EQ(Utf8::Encode(path.str()), "t\xff\xfe.vtk");
    EXPECT_FALSE(ArxHost::instance().console().inputRanOut());

    // With no input left, the dialog fails, and the console notes that it ran out inside a dialog
    // whose prompt was "Save As".
    EXPECT_FALSE(FrontEnd::Current().ChooseFile(request, path));
    EXPECT_TRUE(ArxHost::instance().console().inputRanOut());
    EXPECT_TRUE(ArxHost::instance().console().ranOutInDialog());
    EXPECT_EQ(ArxHost::instance().console().ranOutPrompt(), L"Save As");
}

} // namespace
