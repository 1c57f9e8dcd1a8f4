// The one header that stands in for the Windows, MFC and C run-time headers.
#pragma once

// Standard headers first: the C run-time names mapped below must not reach them.
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <wchar.h>

#include "WinTypes.h"
#include "Utf8.h"
#include "FormatArg.h"
#include "Formatter.h"
#include "CString.h"
#include "CArray.h"
#include "CStringArray.h"
#include "CPoint.h"
#include "CSize.h"
#include "CRect.h"
#include "CrtFile.h"
#include "CrtString.h"
#include "CrtNames.h"
#include "CrtEnvironment.h"
#include "TemporaryFiles.h"
#include "Guid.h"
#include "Win32Module.h"
#include "Win32Shell.h"
#include "Win32Window.h"
#include "CCmdTarget.h"
#include "CWnd.h"
#include "DialogTemplate.h"
#include "CDialog.h"
#include "CDataExchange.h"
#include "CListBox.h"
#include "CFileDialog.h"
#include "CWaitCursor.h"
#include "CWinThread.h"
#include "CWinApp.h"
#include "AfxModuleState.h"
#include "AfxMaintainState.h"
#include "CDynLinkLibrary.h"
#include "FrontEnd.h"
#include "ShownItem.h"
#include "TextFrontEnd.h"
#include "QueuedFrontEnd.h"
#include "HeadlessFrontEnd.h"
