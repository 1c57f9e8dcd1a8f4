// The host's command line: it reads replies one line at a time from a stream
// (a script or standard input) and keeps the transcript of prompts, echoed
// replies and printed text, as the command history shows them.
//
// A line starting with ";" is a comment and is skipped; "*Cancel*" is the
// Esc key. A line may end in "\r\n".
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

class ArxConsole
{
  public:
    enum class Reply { Line, Cancel, End };

    // The stream of replies (not owned); null means no input at all.
    void setInput(std::istream* input) { m_input = input; }
    // Where the transcript is also written as UTF-8 (not owned); may be null.
    void setOutput(std::ostream* output) { m_output = output; }

    // Shows the prompt and reads the next reply, which is echoed after it.
    // End means the input ran out; the prompt then ends its line.
    Reply ask(std::wstring_view prompt, std::wstring& line);
    void print(std::wstring_view text);

    const std::wstring& transcript() const { return m_transcript; }
    void clearTranscript() { m_transcript.clear(); }
    // Whether a prompt found the input at its end since the last reset.
    bool inputRanOut() const { return m_ranOut; }
    void reset();

  private:
    std::istream* m_input = nullptr;
    std::ostream* m_output = nullptr;
    std::wstring m_transcript;
    bool m_ranOut = false;
};
