#include "ArxFrontEnd.h"

ArxFrontEnd::ArxFrontEnd(ArxConsole& console)
    : TextFrontEnd(m_noInput, m_output), m_console(console), m_buffer(console), m_output(&m_buffer)
{
}

// The front end has shown its own prompt; the reply is echoed after it.
bool ArxFrontEnd::ReadLine(CString& line)
{
    std::wstring reply;
    if (m_console.ask(L"", reply, ArxConsole::Asker::Dialog, m_asking) != ArxConsole::Reply::Line)
        return false;
    line = CString(std::move(reply));
    return true;
}

int ArxFrontEnd::TranscriptBuffer::sync()
{
    m_console.print(Utf8::Decode(str(), Utf8::Invalid::Escape));
    str(std::string());
    return 0;
}
