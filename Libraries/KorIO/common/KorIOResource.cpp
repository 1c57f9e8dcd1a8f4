#include "KorIOResource.h"

#include "C3DMExportOptionsDlg.h"
#include "CPointFileDlg.h"
#include "CSTLExportOptionsDlg.h"

namespace {

// The library's dialog templates join its module state when it loads, as
// the resources of its image do on Windows.
const bool g_resourcesRegistered = (CSTLExportOptionsDlg::RegisterTemplate(), CPointFileDlg::RegisterTemplate(),
                                    C3DMExportOptionsDlg::RegisterTemplate(), true);

} // namespace
