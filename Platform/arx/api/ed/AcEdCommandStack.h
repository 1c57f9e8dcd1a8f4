// The host's command stack: the commands that applications register, in
// groups, each under a global name and a local name. A typed name is looked
// up without regard to case, newest group first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "AcRx.h"
#include "AcadErrorStatus.h"

class AcEdCommandStack
{
  public:
    struct Command
    {
        std::wstring group;
        std::wstring globalName;
        std::wstring localName;
        Adesk::Int32 flags = ACRX_CMD_MODAL;
        AcRxFunctionPtr function = nullptr;

        bool transparent() const { return (flags & ACRX_CMD_TRANSPARENT) != 0; }
    };

    // eDuplicateKey when the group already holds the global or the local
    // name; eInvalidInput for a missing name or function.
    Acad::ErrorStatus addCommand(const ACHAR* group, const ACHAR* globalName, const ACHAR* localName,
                                 Adesk::Int32 flags, AcRxFunctionPtr function);
    // eKeyNotFound when the group holds no such global name.
    Acad::ErrorStatus removeCmd(const ACHAR* group, const ACHAR* globalName);
    Acad::ErrorStatus removeGroup(const ACHAR* group);

    // The command a user's name stands for: a local or global name, or "_"
    // and a global name; prefixes "." and "'" are passed over. Null when
    // there is none.
    const Command* lookup(std::wstring_view typed) const;
    const Command* lookupGlobalCmd(std::wstring_view globalName) const;
    const Command* lookupLocalCmd(std::wstring_view localName) const;

    const std::vector<Command>& commands() const { return m_commands; }

  private:
    template <class MATCH> const Command* findNewest(MATCH match) const;

    std::vector<Command> m_commands;
};

// The one command stack of the host.
AcEdCommandStack* acedRegCmdsPtr();
#define acedRegCmds acedRegCmdsPtr()
