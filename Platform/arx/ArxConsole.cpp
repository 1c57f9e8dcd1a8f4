/*
 * Implements the command line: each prompt is printed and flushed, then comment lines are skipped
 * and the next reply is read, stripped of "\r" and echoed. Everything printed also goes into the
 * transcript.
 */
#include "ArxConsole.h"

#include <istream>
#include <ostream>

#include "Utf8.h"

ArxConsole::Reply ArxConsole::ask(std::wstring_view prompt, std::wstring& line)
{
    print(prompt);
    // The flush makes the prompt appear before a read blocks on interactive input.
    if (m_output)
        m_output->flush();
    std::string bytes;
    while (m_input && std::getline(*m_input, bytes)) {
        // A CRLF line loses its "\r" here, so the comment check and the "*Cancel*" match work on
        // the bare text.
        if (!bytes.empty() && bytes.back() == '\r')
            bytes.pop_back();
        if (!bytes.empty() && bytes.front() == ';')
            continue;
        line = Utf8::Decode(bytes);
        print(line);
        print(L"\n");
        return line == L"*Cancel*" ? Reply::Cancel : Reply::Line;
    }
    // Once set, this flag stays set until reset, even if later input arrives.
    m_ranOut = true;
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
    // The output stream survives a reset; only the input, the transcript and the flag are cleared.
    m_input = nullptr;
    m_transcript.clear();
    m_ranOut = false;
}
