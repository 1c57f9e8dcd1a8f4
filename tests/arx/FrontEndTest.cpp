#include "HostTest.h"

#include "ArxFrontEnd.h"
#include "ArxHost.h"
#include "arx.h"

namespace {

class FrontEndTest : public HostTest
{
  protected:
    ArxFrontEnd m_frontEnd{ArxHost::instance().console()};
    FrontEndScope m_scope{m_frontEnd};
};

TEST_F(FrontEndTest, BoxesAndFileDialogsShareTheCommandLine)
{
    arxtest::AddToModelSpace(new AcDbLine, 0xA1);
    arxtest::SetInput("#A1\n\n; the file\nout/scene.vtk\n*Cancel*\n");
    ads_name set;
    ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, set), RTNORM);
    acedSSFree(set);

    EXPECT_EQ(MessageBoxW(adsw_acadMainWnd(), L"Text", L"Caption", MB_ICONWARNING), IDOK);
    FileDialogRequest request;
    request.open = false;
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

} // namespace
