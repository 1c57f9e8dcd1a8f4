// Feeds arbitrary bytes as the replies to pick and keyword prompts: nothing
// may crash or hang, a pick names a live entity, a keyword is one of the
// list as spelled there, and no object stays open.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ArxHost.h"
#include "ArxTestApi.h"
#include "arx.h"

namespace {

void MakeDrawing()
{
    arxtest::ResetHost();
    arxtest::AddToModelSpace(new AcDbLine({0, 0, 0}, {10, 0, 0}), 0xA1);
    arxtest::AddToModelSpace(new AcDbCircle({20, 0, 0}, {0, 0, 1}, 2.0), 0xA2);
    arxtest::AddToModelSpace(new AcDbPoint({40, 0, 0}), 0xA3);
    arxtest::AddToModelSpace(arxtest::NewBody("SPHERE 60,0,0 2"), 0xA4);
}

const wchar_t* const kKeywords[] = {L"Yes", L"No", L"LType", L"eXit", L"width"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (MakeDrawing(), true);
    (void)ready;
    arxtest::SetInput(std::string(reinterpret_cast<const char*>(data), size));
    for (int round = 0; round < 8; ++round) {
        ads_name name;
        ads_point point;
        const int picked = acedEntSel(nullptr, name, point);
        AcDbObjectId id;
        if (picked == RTNORM && acdbGetObjectId(id, name) != Acad::eOk)
            std::abort();
        if (acedInitGet(0, L"Yes No LType eXit width") != RTNORM)
            std::abort();
        ACHAR keyword[8];
        const int answered = acedGetKword(L"Choose: ", keyword, sizeof keyword / sizeof keyword[0]);
        if (answered == RTNORM && std::none_of(std::begin(kKeywords), std::end(kKeywords),
                                               [&](const wchar_t* k) { return std::wstring(k) == keyword; }))
            std::abort();
        if (picked == RTCAN && answered == RTCAN)
            break;
    }
    if (!arxtest::Leftovers().empty())
        std::abort();
    ArxHost::instance().console().clearTranscript();
    return 0;
}
