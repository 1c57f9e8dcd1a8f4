// The base of a plug-in's application object for the drawing editor: on
// top of AcRxDbxApp it adds the plug-in's command table to the command stack
// at initialisation and takes it off at unload.
//
// A plug-in defines its application and its table in one source file:
//
//   const AcRxArxCommand kCommands[] = {
//       {L"MyGroup", L"_MyCommand", L"MyCommand", ACRX_CMD_TRANSPARENT, &CMyApp::CmdMine},
//   };
//   IMPLEMENT_ARX_ENTRYPOINT(CMyApp, kCommands)
//
// which defines `theApp`, `_hdllInstance`, `acrxEntryPoint` and
// `acrxGetApiVersion`.
#pragma once

#include <span>

#include "AcEdCommandStack.h"
#include "AcRxDbxApp.h"

// One command of a plug-in's table: no UI context, no resource id.
struct AcRxArxCommand
{
    const ACHAR* group;
    const ACHAR* globalName;
    const ACHAR* localName;
    Adesk::Int32 flags;
    AcRxFunctionPtr function;
};

class AcRxArxApp : public AcRxDbxApp
{
  public:
    AcRx::AppRetCode On_kInitAppMsg(void* appId) override
    {
        const AcRx::AppRetCode result = AcRxDbxApp::On_kInitAppMsg(appId);
        for (const AcRxArxCommand& command : m_commands)
            acedRegCmds->addCommand(command.group, command.globalName, command.localName, command.flags,
                                    command.function);
        return result;
    }

    AcRx::AppRetCode On_kUnloadAppMsg(void* appId) override
    {
        for (const AcRxArxCommand& command : m_commands)
            acedRegCmds->removeCmd(command.group, command.globalName);
        return AcRxDbxApp::On_kUnloadAppMsg(appId);
    }

    // Set by the entry point before any message is handled.
    void SetCommandTable(std::span<const AcRxArxCommand> commands) { m_commands = commands; }

  private:
    std::span<const AcRxArxCommand> m_commands;
};

// The version stamp of the host interface that plug-ins are built against.
constexpr int kArxApiVersion = 0x00170000;

#define IMPLEMENT_ARX_ENTRYPOINT(CLASS, COMMANDS)                                                            \
    ARX_MODULE_LOCAL HINSTANCE _hdllInstance = nullptr;                                                      \
    ARX_MODULE_LOCAL CLASS theApp;                                                                           \
    extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg,  \
                                                                                      void* pkt)             \
    {                                                                                                        \
        theApp.SetCommandTable(COMMANDS);                                                                    \
        return theApp.dispatch(msg, pkt);                                                                    \
    }                                                                                                        \
    extern "C" __attribute__((visibility("default"))) int acrxGetApiVersion()                                \
    {                                                                                                        \
        return kArxApiVersion;                                                                               \
    }
