// The host's command loop: at "Command: " each reply names a command of the
// command stack, which runs to its end. While a command waits for input, a
// reply starting with "'" starts a transparent command inside it (one level
// deep); a command not registered as transparent is refused there and the
// waiting prompt asks again.
#pragma once

#include <string>
#include <string_view>

#include "AcEdCommandStack.h"
#include "ArxConsole.h"

class ArxCommandLine
{
  public:
    ArxCommandLine(ArxConsole& console, const AcEdCommandStack& commands);

    // Reads commands until the input ends. True when every command named
    // was known, no prompt found the input at its end and no line was too long.
    bool run();
    // Whether a reply named a command that is not registered.
    bool unknownCommand() const { return m_unknownCommand; }

  private:
    void runCommand(std::wstring_view name);
    void runTransparent(const std::wstring& line);
    void call(const AcEdCommandStack::Command& command);

    ArxConsole& m_console;
    const AcEdCommandStack& m_commands;
    bool m_unknownCommand = false;
    bool m_inTransparent = false;
};
