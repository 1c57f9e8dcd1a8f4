// Runs arbitrary bytes as a command script, with commands that wait at the
// selection prompt, transparent ones among them: nothing may crash or hang,
// and no object or selection set may be left open.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "AcEdCommandStack.h"
#include "ArxCommandLine.h"
#include "ArxHost.h"
#include "ArxTestApi.h"
#include "arx.h"

namespace {

void WaitAtSelection()
{
    ads_name set;
    if (acedSSGet(nullptr, nullptr, nullptr, nullptr, set) == RTNORM)
        acedSSFree(set);
}

AcEdCommandStack& Commands()
{
    static AcEdCommandStack stack;
    if (stack.commands().empty()) {
        stack.addCommand(L"F", L"_Wait", L"Wait", ACRX_CMD_MODAL, WaitAtSelection);
        stack.addCommand(L"F", L"_TWait", L"TWait", ACRX_CMD_TRANSPARENT, WaitAtSelection);
        stack.addCommand(L"F", L"_Ping", L"Ping", ACRX_CMD_TRANSPARENT, [] { acutPrintf(L"pong\n"); });
        stack.addCommand(L"F", L"_Modal", L"Modal", ACRX_CMD_MODAL, [] { acutPrintf(L"modal\n"); });
    }
    return stack;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    arxtest::ResetHost();
    arxtest::AddToModelSpace(new AcDbLine, 0xA1);
    arxtest::SetInput(std::string(reinterpret_cast<const char*>(data), size));
    ArxCommandLine commandLine(ArxHost::instance().console(), Commands());
    commandLine.run();
    if (!arxtest::Leftovers().empty())
        std::abort();
    return 0;
}
