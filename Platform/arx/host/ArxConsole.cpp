#include "ArxConsole.h"

#include <istream>
#include <ostream>

#include "Utf8.h"

ArxConsole::Reply ArxConsole::ask(std::wstring_view prompt, std::wstring& line, Asker asker)
{
    print(prompt);
    if (m_output)
        m_output->flush();
    std::string bytes;
    while (m_input && std::getline(*m_input, bytes)) {
        if (!bytes.empty() && bytes.back() == '\r')
            bytes.pop_back();
        if (!bytes.empty() && bytes.front() == ';')
            continue;
        line = Utf8::Decode(bytes);
        print(line);
        print(L"\n");
        if (asker == Asker::Prompt && m_commandHook && line.starts_with(L'\'')) {
            // Copied: the command may replace the hook while it runs.
            const CommandHook hook = m_commandHook;
            hook(line);
            print(prompt);
            continue;
        }
        return line == L"*Cancel*" ? Reply::Cancel : Reply::Line;
    }
    if (asker != Asker::CommandPrompt && !m_ranOut) {
        m_ranOut = true;
        m_ranOutPrompt = prompt;
    }
    print(L"\n");
    return Reply::End;
}

void ArxConsole::print(std::wstring_view text)
{
    m_transcript.append(text);
    if (m_output)
        *m_output << Utf8::Encode(text);
}

void ArxConsole::reset()
{
    m_input = nullptr;
    m_transcript.clear();
    m_ranOut = false;
    m_ranOutPrompt.clear();
}
