// The names of the host releases, indexed by the release index that
// KorAcadUtils::GetAcadVersion gives (0: unknown).
#pragma once

constexpr int kAcadVersionCount = 11;

extern const wchar_t* const AcadVersionNames[kAcadVersionCount];
