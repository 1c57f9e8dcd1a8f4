// Maps the wide C run-time names that glibc shares with Windows to this
// layer's versions (CrtFile.h, CrtString.h): Windows meanings of %s and %S,
// UTF-8 files whatever the locale, bounded text targets. Included by mfc.h,
// which the system's own sources include; headers meant for other programs
// leave it out, so those programs keep the standard functions.
#pragma once

#include "CrtFile.h"
#include "CrtString.h"

#undef fwprintf
#undef wprintf
#undef fputws
#undef fputwc
#undef putwc
#undef fgetws
#undef fgetwc
#undef getwc
#undef swprintf
#undef swscanf
#define fwprintf ::kor::fwprintf
#define wprintf ::kor::wprintf
#define fputws ::kor::fputws
#define fputwc ::kor::fputwc
#define putwc ::kor::fputwc
#define fgetws ::kor::fgetws
#define fgetwc ::kor::fgetwc
#define getwc ::kor::fgetwc
#define swprintf ::kor::swprintf
#define swscanf ::kor::swscanf
