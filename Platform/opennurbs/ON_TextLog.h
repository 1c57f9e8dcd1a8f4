#pragma once

#include <cstdio>

class ON_wString;

// Indented text output for dumps and validity reports: to stdout, a FILE,
// or appended to an ON_wString.
class ON_TextLog
{
  public:
    ON_TextLog();
    explicit ON_TextLog(FILE* fp);
    explicit ON_TextLog(ON_wString& s);
    ON_TextLog(const ON_TextLog&) = delete;
    ON_TextLog& operator=(const ON_TextLog&) = delete;
    virtual ~ON_TextLog() = default;

    // printf-style narrow format; text is taken as UTF-8.
    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Print(const ON_wString& text);

    void PushIndent();
    void PopIndent();

  protected:
    // Receives finished UTF-8 text, indentation included.
    virtual void AppendText(const char* text, size_t length);

  private:
    void Emit(const char* text, size_t length);

    FILE* m_fp = nullptr;
    ON_wString* m_string = nullptr;
    int m_indent_size = 2;
    int m_indent = 0;
    bool m_at_line_start = true;
};
