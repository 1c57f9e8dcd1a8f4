/*
 * Reads replies one line at a time from the input stream and records everything shown in a
 * transcript, copying it to the output when one is set. ask() prints the prompt, skips comment
 * lines and echoes each reply. At plain prompts it hands "'" lines to the command hook and then
 * prompts again. At the end of input it records the first prompt that ran out, unless that was the
 * command prompt. readLine() stops the input for good after a line longer than kMaxLine.
 */
#include "ArxConsole.h"

#include <istream>
#include <ostream>

#include "Utf8.h"

bool ArxConsole::readLine(std::string& bytes)
{
    bytes.clear();
    // After a line that was too long, every later read fails, so the input stays ended.
    if (!m_input || !m_input->good() || !m_input->rdbuf() || m_tooLongLine)
        return false;
    // Byte by byte through the stream's buffer, so that a line too long is
    // never held whole: once past the limit, the rest of it is not kept.
    std::streambuf& buffer = *m_input->rdbuf();
    constexpr int kEnd = std::istream::traits_type::eof();
    int c = buffer.sbumpc();
    if (c == kEnd) {
        m_input->setstate(std::ios::eofbit);
        return false;
    }
    for (; c != kEnd && c != '\n'; c = buffer.sbumpc())
        if (bytes.size() <= kMaxLine)
            bytes.push_back(static_cast<char>(c));
    if (c == kEnd)
        m_input->setstate(std::ios::eofbit);
    // Counting before the length check makes m_tooLongLine the line's number starting from 1, so
    // it is never 0.
    ++m_lines;
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.pop_back();
    if (bytes.size() <= kMaxLine)
        return true;
    m_tooLongLine = m_lines;
    bytes.clear();
    return false;
}

ArxConsole::Reply ArxConsole::ask(std::wstring_view prompt, std::wstring& line, Asker asker,
                                  std::wstring_view dialog)
{
    print(prompt);
    // The prompt is flushed so it shows before the read blocks on interactive input.
    if (m_output)
        m_output->flush();
    std::string bytes;
    while (readLine(bytes)) {
        if (!bytes.empty() && bytes.front() == ';')
            continue;
        line = Utf8::Decode(bytes, Utf8::Invalid::Escape);
        print(line);
        print(L"\n");
        // Only plain prompts hand these lines to the hook; dialogs and the command prompt take
        // them as replies.
        if (asker == Asker::Prompt && m_commandHook && line.starts_with(L'\'')) {
            // Copied: the command may replace the hook while it runs.
            const CommandHook hook = m_commandHook;
            hook(line);
            print(prompt);
            continue;
        }
        return line == L"*Cancel*" ? Reply::Cancel : Reply::Line;
    }
    // Only the first prompt that runs out is recorded; later ones leave it unchanged.
    if (asker != Asker::CommandPrompt && !m_ranOut) {
        m_ranOut = true;
        m_ranOutInDialog = asker == Asker::Dialog;
        m_ranOutPrompt = m_ranOutInDialog ? dialog : prompt;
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
    m_lines = 0;
    m_tooLongLine = 0;
    m_ranOut = false;
    m_ranOutPrompt.clear();
    m_ranOutInDialog = false;
}
