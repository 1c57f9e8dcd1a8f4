// Windows base types, handles and constants with their Windows widths: the
// types of WinBaseTypes.h and the macros (TRUE, _T, RGB, IDOK, MB_*, ...).
#pragma once

#include "WinBaseTypes.h"

#ifndef TRUE
// Guarded so that a definition made earlier by another header is kept.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Literals become wide, matching TCHAR as wchar_t.
#define _T(x) L##x
#define TEXT(x) L##x

// The predefined registry roots are fixed integers cast to the opaque key type.
#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000003u)))

// Example: HIWORD(0x12345678) is 0x1234 and LOWORD is 0x5678; MAKELONG(0x5678, 0x1234) puts them
// back together.
#define LOWORD(l) (static_cast<WORD>((UINT_PTR)(l)&0xffff))
#define HIWORD(l) (static_cast<WORD>(((UINT_PTR)(l) >> 16) & 0xffff))
#define LOBYTE(w) (static_cast<BYTE>(static_cast<UINT_PTR>(w) & 0xff))
#define MAKELONG(a, b)                                                                                       \
    (static_cast<LONG>((static_cast<WORD>(a)) | (static_cast<DWORD>(static_cast<WORD>(b)) << 16)))
// Red is the low byte: RGB(0x11, 0x22, 0x33) is 0x00332211, and GetBValue of that is 0x33.
#define RGB(r, g, b)                                                                                         \
    (static_cast<COLORREF>((static_cast<BYTE>(r)) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) |         \
                           (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE((rgb) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))

// Integer resources: an id smuggled through a name pointer.
#define MAKEINTRESOURCE(i) (reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCEW(i) MAKEINTRESOURCE(i)
// True for any value below 0x10000. That covers every value MAKEINTRESOURCE makes, since it
// truncates the id to a WORD.
#define IS_INTRESOURCE(p) ((reinterpret_cast<UINT_PTR>(p) >> 16) == 0)
// The Windows path limit in characters, for buffers sized by it.
#define MAX_PATH 260
#define _MAX_PATH 260

// Dialog and message box results.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Message box types.
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
// The low nibble picks the buttons and MB_ICONMASK picks the icon. MB_YESNO | MB_ICONQUESTION is
// 0x24, whose type is 4 and whose icon is 0x20.
#define MB_TYPEMASK 0x0000000Fu
#define MB_ICONHAND 0x00000010u
// Aliases share one value, so a type cannot tell MB_ICONERROR from MB_ICONSTOP.
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0u
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u

// File dialog flags.
#define OFN_READONLY 0x00000001u
#define OFN_OVERWRITEPROMPT 0x00000002u
#define OFN_HIDEREADONLY 0x00000004u
#define OFN_NOCHANGEDIR 0x00000008u
#define OFN_PATHMUSTEXIST 0x00000800u
#define OFN_FILEMUSTEXIST 0x00001000u
#define OFN_EXPLORER 0x00080000u

// Show commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5

// Window and control styles used by dialog templates.
#define WS_CHILD 0x40000000u
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
#define WS_GROUP 0x00020000u
#define WS_TABSTOP 0x00010000u
#define WS_BORDER 0x00800000u
#define WS_VSCROLL 0x00200000u
#define ES_READONLY 0x0800u
#define ES_AUTOHSCROLL 0x0080u
#define ES_PASSWORD 0x0020u
#define BS_PUSHBUTTON 0x0u
#define BS_DEFPUSHBUTTON 0x1u
#define BS_CHECKBOX 0x2u
#define BS_AUTOCHECKBOX 0x3u
#define BS_RADIOBUTTON 0x4u
#define BS_3STATE 0x5u
#define BS_AUTO3STATE 0x6u
#define BS_GROUPBOX 0x7u
#define BS_AUTORADIOBUTTON 0x9u
// Masks the button kind out of a style: WS_GROUP | BS_AUTORADIOBUTTON gives 9.
#define BS_TYPEMASK 0xFu
#define CBS_DROPDOWNLIST 0x3u
#define CBS_SORT 0x100u
#define LBS_SORT 0x2u
#define LBS_NOTIFY 0x1u
#define TBS_AUTOTICKS 0x1u

// Check states.
#define BST_UNCHECKED 0
#define BST_CHECKED 1
#define BST_INDETERMINATE 2

// Messages and notifications the dialogs dispatch.
#define WM_COMMAND 0x0111u
#define BN_CLICKED 0
// CBN_SELCHANGE and LBN_SELCHANGE share the value 1, so the code alone does not tell a combo box
// from a list box.
#define CBN_SELCHANGE 1
#define EN_CHANGE 0x0300
#define LBN_SELCHANGE 1

// List and combo box results.
#define LB_ERR (-1)
#define CB_ERR (-1)

// Dynamic loading and errors.
#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
// LoadLibraryW and GetModuleHandleExW set ERROR_MOD_NOT_FOUND when no module is found;
// GetProcAddress sets ERROR_PROC_NOT_FOUND.
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define RPC_S_OK 0L

// Results of ShellExecuteW below 33 are errors.
#define SE_ERR_FNF 2
// ShellExecuteW returns SE_ERR_NOASSOC also when the opener cannot start or exits with a nonzero
// status.
#define SE_ERR_NOASSOC 31
