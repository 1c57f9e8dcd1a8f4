// Feeds arbitrary bytes as the replies to a selection prompt and checks that
// whatever happens, no object stays open and no selection set stays alive.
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
    for (Adesk::UInt64 handle : {0xA1ull, 0xA2ull, 0xFFFFFFFFFFFFFFFFull})
        arxtest::AddToModelSpace(new AcDbLine, handle);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (MakeDrawing(), true);
    (void)ready;
    arxtest::SetInput(std::string(reinterpret_cast<const char*>(data), size));
    const ACHAR* prompts[2] = {L"Pick: ", L"Unpick: "};
    ads_name set;
    if (acedSSGet(size % 2 ? L":$" : nullptr, prompts, nullptr, nullptr, set) == RTNORM) {
        // A set is never empty, and its last name is an entity's.
        Adesk::Int32 length = 0;
        ads_name last;
        AcDbObjectId id;
        if (acedSSLength(set, &length) != RTNORM || length < 1 ||
            acedSSName(set, length - 1, last) != RTNORM || acdbGetObjectId(id, last) != Acad::eOk)
            std::abort();
        acedSSFree(set);
    }
    if (!arxtest::Leftovers().empty())
        std::abort();
    ArxHost::instance().console().clearTranscript();
    return 0;
}
