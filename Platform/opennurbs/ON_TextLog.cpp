/*
 * Formats text, indents each new line by the current depth and hands the result to AppendText.
 * AppendText appends it to a string when one was given, else writes it to the FILE.
 */
#include "ON_TextLog.h"

#include "ON_wString.h"

#include <cstdarg>
#include <cstring>
#include <string>

ON_TextLog::ON_TextLog() : m_fp(stdout) {}

ON_TextLog::ON_TextLog(FILE* fp) : m_fp(fp) {}

ON_TextLog::ON_TextLog(ON_wString& s) : m_string(&s) {}

void ON_TextLog::Print(const char* format, ...)
{
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    // vsnprintf consumes a va_list, so the size probe runs on a copy and the real write reuses
    // args.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Nothing is emitted for empty output or a formatting error.
    if (n > 0) {
        std::string text(size_t(n) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, args);
        Emit(text.data(), size_t(n));
    }
    va_end(args);
}

void ON_TextLog::Print(const ON_wString& text)
{
    const std::string utf8 = text.ToUtf8();
    Emit(utf8.data(), utf8.size());
}

void ON_TextLog::PushIndent()
{
    ++m_indent;
}

void ON_TextLog::PopIndent()
{
    if (m_indent > 0)
        --m_indent;
}

void ON_TextLog::Emit(const char* text, size_t length)
{
    // Indent every line that starts in this text.
    const std::string indent(size_t(m_indent * m_indent_size), ' ');
    size_t begin = 0;
    while (begin < length) {
        // m_at_line_start persists between calls, so a line built over several Prints is indented
        // once, and blank lines get no indent; with depth 2 and size 2 the indent is four spaces.
        if (m_at_line_start && !indent.empty() && text[begin] != '\n')
            AppendText(indent.data(), indent.size());
        const void* nl = std::memchr(text + begin, '\n', length - begin);
        const size_t end = nl ? size_t(static_cast<const char*>(nl) - text) + 1 : length;
        AppendText(text + begin, end - begin);
        m_at_line_start = nl != nullptr;
        begin = end;
    }
}

void ON_TextLog::AppendText(const char* text, size_t length)
{
    if (m_string)
        *m_string += ON_wString::FromUtf8(text, length);
    else if (m_fp)
        std::fwrite(text, 1, length, m_fp);
}
