/*
 * Runs the host's command loop over an ArxConsole. run() installs a hook that the console calls
 * for "'" lines while a command waits, then reads command names until the input ends and looks
 * each one up on the command stack. A name the stack does not know sets a flag that run() reports,
 * including when it was typed transparently. A known transparent line runs only if it is
 * registered as transparent and no transparent command is already running. Every command goes
 * through call(), which turns a thrown std::exception into a printed message.
 */
#include "ArxCommandLine.h"

#include <exception>

#include "Utf8.h"

namespace {

std::wstring_view Trimmed(std::wstring_view text)
{
    while (!text.empty() && (text.front() == L' ' || text.front() == L'\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == L' ' || text.back() == L'\t'))
        text.remove_suffix(1);
    return text;
}

// Puts the console's previous hook back on every way out of a run.
class HookScope
{
  public:
    HookScope(ArxConsole& console, ArxConsole::CommandHook hook) : m_console(console)
    {
        m_console.setCommandHook(std::move(hook));
    }
    // The destructor installs an empty hook, so asks made after run() hand "'" lines back as
    // ordinary replies.
    ~HookScope() { m_console.setCommandHook({}); }
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;

  private:
    ArxConsole& m_console;
};

} // namespace

ArxCommandLine::ArxCommandLine(ArxConsole& console, const AcEdCommandStack& commands)
    : m_console(console), m_commands(commands)
{
}

bool ArxCommandLine::run()
{
    const HookScope hook(m_console, [this](const std::wstring& line) { runTransparent(line); });
    std::wstring line;
    // At the command prompt, the console neither calls the hook nor counts the end of input as
    // running out, so the loop simply ends.
    while (m_console.ask(L"Command: ", line, ArxConsole::Asker::CommandPrompt) != ArxConsole::Reply::End) {
        const std::wstring_view name = Trimmed(line);
        // Blank lines are passed over, and a cancel at the command prompt does nothing.
        if (!name.empty() && line != L"*Cancel*")
            runCommand(name);
    }
    // The result is false if any name was unknown, if an inner prompt hit the end of input, or if
    // a line was too long.
    return !m_unknownCommand && !m_console.inputRanOut() && !m_console.tooLongLine();
}

void ArxCommandLine::runCommand(std::wstring_view name)
{
    if (const AcEdCommandStack::Command* command = m_commands.lookup(name)) {
        call(*command);
        return;
    }
    m_unknownCommand = true;
    m_console.print(L"Unknown command \"" + std::wstring(name) + L"\".\n");
}

void ArxCommandLine::runTransparent(const std::wstring& line)
{
    const std::wstring_view name = Trimmed(line);
    const AcEdCommandStack::Command* command = m_commands.lookup(name);
    if (!command) {
        runCommand(name);
    } else if (!command->transparent()) {
        m_console.print(L"The command " + command->localName + L" cannot be used transparently.\n");
    } else if (m_inTransparent) {
        m_console.print(L"Transparent commands cannot be nested.\n");
    } else {
        // call() catches std::exception, so the flag is cleared again after a command that fails
        // that way.
        m_inTransparent = true;
        call(*command);
        m_inTransparent = false;
        m_console.print(L"Resuming the waiting command.\n");
    }
}

// A command that throws ends there; the loop goes on with the next line.
void ArxCommandLine::call(const AcEdCommandStack::Command& command)
{
    // Only std::exception and the types derived from it are caught; anything else leaves the loop.
    try {
        command.function();
    } catch (const std::exception& error) {
        m_console.print(L"The command " + command.localName + L" failed: " + Utf8::Decode(error.what()) +
                        L"\n");
    }
}
