/*
 * Tests the export options dialog, run modally and answered through the front end, which also
 * records the controls it shows. Each run switches to the plug-in's resources around DoModal,
 * because the dialog template lives in the plug-in's module. The tests cover controls filled from
 * stored values, what OK writes back, that every way of cancelling leaves the stored files
 * unchanged, and that without the switch the dialog fails before anything is shown.
 */
#include "ExportTest.h"

#include "CMeshfoldOptionsDlg.h"
#include "KorAcadUtils.h"
#include "arx.h"

namespace {

class OptionsDialogTest : public ExportTest
{
  protected:
    // Runs the dialog with the plug-in's resources, answered by the replies.
    static INT_PTR Run(CMeshfoldOptionsDlg& dialog, const std::string& replies)
    {
        arxtest::SetInput(replies);
        // The override lasts until the function returns, so the modal run and nothing after it
        // uses the plug-in's resources.
        CAcModuleResourceOverride resources(PluginInstance());
        return dialog.DoModal();
    }
    static HINSTANCE PluginInstance()
    {
        // A function compiled into the plug-in identifies its module state; that state's instance
        // handle is the module that holds the dialog.
        const void* code = reinterpret_cast<const void*>(&KorAcadUtils::GetAcadVersion);
        return AfxModuleStateOf(code)->m_hCurrentInstanceHandle;
    }
};

TEST_F(OptionsDialogTest, ShowsTheStoredValuesAndStoresTheChoiceOnOK)
{
    struct Case
    {
        const char* name;
        // kAbsent skips Store, so the dialog reads from an empty registry.
        int storedType, storedResolution; // kAbsent: nothing stored
        const char* replies;
        const wchar_t *ascii, *binary, *slider; // the controls when shown
        int type, resolution;                   // members and registry after OK
    };
    // Worked cases: nothing stored shows Binary checked and the slider at 50. A stored 250 is
    // shown and saved as 100. An unknown type 7 leaves both buttons unchecked, and OK then saves
    // -1.
    const Case cases[] = {
        {"defaults", kAbsent, kAbsent, "OK\n", L"0", L"1", L"50", 1, 50},
        {"stored values", 0, 20, "OK\n", L"1", L"0", L"20", 0, 20},
        {"changed", 0, 20, "Binary\n1022=100\nOK\n", L"1", L"0", L"20", 1, 100},
        {"slider low end", 1, 50, "ASCII\n1022=0\nOK\n", L"0", L"1", L"50", 0, 0},
        {"unknown type leaves both unchecked", 7, 30, "OK\n", L"0", L"0", L"30", -1, 30},
        {"resolution out of range", 1, 250, "OK\n", L"0", L"1", L"100", 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRegistry();
        if (c.storedType != kAbsent)
            Store(c.storedType, c.storedResolution);
        m_frontEnd.shown.clear();

        CMeshfoldOptionsDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
        // Before DoModal the members hold -1 and 0; only showing the dialog loads the stored
        // values into them.
        EXPECT_EQ(dialog.m_fileType, -1);
        EXPECT_EQ(dialog.m_resolution, 0);
        ASSERT_EQ(Run(dialog, c.replies), IDOK);
        EXPECT_EQ(dialog.m_fileType, c.type);
        EXPECT_EQ(dialog.m_resolution, c.resolution);
        EXPECT_EQ(Stored(), std::make_pair(c.type, c.resolution));

        ASSERT_EQ(m_frontEnd.shown.size(), 1u);
        const ShownItem& shown = m_frontEnd.shown[0];
        // Control ids 200 and 201 are the ASCII and Binary buttons, 1022 the slider; the window
        // itself reports id 200 too.
        EXPECT_EQ(shown.id, 200u);
        EXPECT_EQ(shown.caption.str(), L"Meshfold for AutoCAD Options");
        EXPECT_EQ(shown.owner, adsw_acadMainWnd());
        EXPECT_EQ(shown.values.at(200).str(), c.ascii);
        EXPECT_EQ(shown.values.at(201).str(), c.binary);
        EXPECT_EQ(shown.values.at(1022).str(), c.slider);
    }
}

TEST_F(OptionsDialogTest, CancelLeavesTheRegistryAsItWas)
{
    // The third reply moves the slider and then the input ends with no button pressed; that run
    // must also return IDCANCEL.
    for (const char* replies : {"Binary\n1022=75\nCancel\n", "ASCII\n*Cancel*\n", "1022=3\n"}) {
        SCOPED_TRACE(replies);
        Store(0, 20);
        const auto before = RegistryFiles();
        CMeshfoldOptionsDlg dialog;
        EXPECT_EQ(Run(dialog, replies), IDCANCEL);
        EXPECT_EQ(RegistryFiles(), before);
    }
    // Nothing stored before: nothing stored after.
    ClearRegistry();
    CMeshfoldOptionsDlg dialog;
    EXPECT_EQ(Run(dialog, "Cancel\n"), IDCANCEL);
    EXPECT_TRUE(RegistryFiles().empty());
}

// The dialog is one of the plug-in's resources: without the switch to the
// plug-in's module it cannot be found.
TEST_F(OptionsDialogTest, NeedsThePluginsResources)
{
    arxtest::SetInput("OK\n");
    CMeshfoldOptionsDlg dialog;
    // DoModal returns -1 because the template is not found without the override, so no controls
    // are shown and nothing is stored.
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_TRUE(m_frontEnd.shown.empty());
    EXPECT_TRUE(RegistryFiles().empty());
}

} // namespace
