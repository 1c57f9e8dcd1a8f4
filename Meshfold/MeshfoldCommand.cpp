/*
 * Runs the export command. It checks the host release, then has the user select objects, pick a
 * VTK path and set options in the module's dialog. It converts the selection to meshes and writes
 * the VTK file, reporting each failure or cancel on the command line or in a warning box. Each
 * step ends the command with 0 at its first failure; 1 comes only after the file is written.
 */
#include "MeshfoldCommand.h"

#include "CMeshfoldOptionsDlg.h"
#include "KorAcadMesh.h"
#include "KorAcadUtils.h"
#include "KorGridlet.h"
#include "arx.h"

int MeshfoldCommand()
{
    // Any release other than index 9 gets CheckAcadVersion's warning box and ends here.
    if (!KorAcadUtils::CheckAcadVersion(9))
        return 0;
    return ExportMeshesToVTK();
}

// The objects are declared in the reverse of the order in which they are
// released: meshes, options dialog, resource switch, save dialog, ids.
int ExportMeshesToVTK()
{
    AcDbObjectIdArray ids;
    if (!KorAcadUtils::SelectObjects(CString(), 1, ids)) {
        acutPrintf(L"Failure [%s]\n", KorAcadUtils::GetError());
        return 0;
    }

    CFileDialog fileDialog(FALSE, L"vtk", L"Export", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           L"Visualization Toolkit VTK Files (*.vtk)|*.vtk||");
    if (fileDialog.DoModal() == IDCANCEL) {
        acutPrintf(L"Failure [Command cancelled]\n");
        return 0;
    }

    // The options dialog is one of this module's own resources.
    CAcModuleResourceOverride resources(AfxGetStaticModuleState()->m_hCurrentInstanceHandle);
    // The dialog is parented to the host's main window and loaded while the resource override is
    // active.
    CMeshfoldOptionsDlg options(CWnd::FromHandle(adsw_acadMainWnd()));
    if (options.DoModal() == IDCANCEL) {
        acutPrintf(L"Failure [Command cancelled]\n");
        return 0;
    }

    // Maps the option's percentage to the facet resolution: 0 gives 0.01, 50 gives 0.5 * 9.99 +
    // 0.01 = 5.005, and 100 gives 10.0.
    double facetRes = options.m_resolution / 100.0 * 9.99 + 0.01;
    ON_ClassArray<ON_Mesh> meshes;
    if (!KorAcadMesh::EntitiesToMeshes(ids, meshes, &facetRes)) {
        acutPrintf(L"Failure [%s]\n", KorAcadMesh::GetError());
        return 0;
    }

    if (!KorGridlet::MeshToVTK(meshes, fileDialog.GetPathName(), options.m_fileType, 0)) {
        MessageBoxW(adsw_acadMainWnd(), KorGridlet::GetError(), kMeshfoldTitle, MB_ICONWARNING);
        return 0;
    }
    CString reason;
    // Skipped entities are reported only once the file is written, and only when there are any.
    if (const int leftOut = KorAcadMesh::GetLeftOut(reason); leftOut > 0)
        acutPrintf(L"Entities left out: %d (last reason: %s)\n", leftOut, reason);
    acutPrintf(L"Successfully exported %d meshes to a VTK file\n", meshes.Count());
    return 1;
}
