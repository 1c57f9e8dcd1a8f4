// The host's command line: it reads replies one line at a time from a stream
// (a script or standard input) and keeps the transcript of prompts, echoed
// replies and printed text, as the command history shows them.
//
// A line starting with ";" is a comment and is skipped; "*Cancel*" is the
// Esc key. A line may end in "\r\n". While a prompt waits, a line starting
// with "'" names a transparent command: it goes to the command hook, which
// runs it, and the prompt is shown again. A line longer than kMaxLine bytes
// is not kept: the input ends before it. Bytes that are not UTF-8 are kept
// as they are (escaped, see Utf8), so a reply naming a file names it.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

class ArxConsole
{
  public:
    enum class Reply { Line, Cancel, End };
    // What waits for the line: a prompt (transparent commands allowed), a
    // dialog (a line is always an answer), or the command prompt itself
    // (where the end of input ends the script normally).
    enum class Asker { Prompt, Dialog, CommandPrompt };
    // Runs the transparent command named by a line starting with "'".
    using CommandHook = std::function<void(const std::wstring& line)>;

    // The stream of replies (not owned); null means no input at all.
    void setInput(std::istream* input) { m_input = input; }
    // Where the transcript is also written as UTF-8 (not owned); may be null.
    void setOutput(std::ostream* output) { m_output = output; }

    // No reply comes near this length.
    static constexpr std::size_t kMaxLine = 64 * 1024;

    // Shows the prompt and reads the next reply, which is echoed after it.
    // End means the input ran out; the prompt then ends its line. A dialog
    // shows its own prompt; dialog names it, should the input run out.
    Reply ask(std::wstring_view prompt, std::wstring& line, Asker asker = Asker::Prompt,
              std::wstring_view dialog = {});
    void print(std::wstring_view text);
    // Installs (or with an empty hook, removes) the transparent-command hook.
    void setCommandHook(CommandHook hook) { m_commandHook = std::move(hook); }

    const std::wstring& transcript() const { return m_transcript; }
    void clearTranscript() { m_transcript.clear(); }
    // Whether a prompt found the input at its end since the last reset.
    bool inputRanOut() const { return m_ranOut; }
    // The first prompt (or the dialog) that found the input at its end.
    const std::wstring& ranOutPrompt() const { return m_ranOutPrompt; }
    bool ranOutInDialog() const { return m_ranOutInDialog; }
    // The number of the input line that was too long (0: none), where the input ended.
    std::size_t tooLongLine() const { return m_tooLongLine; }
    void reset();

  private:
    // Reads the next line of the input into bytes; false at its end.
    bool readLine(std::string& bytes);

    std::istream* m_input = nullptr;
    std::ostream* m_output = nullptr;
    std::wstring m_transcript;
    std::size_t m_lines = 0; // input lines read
    std::size_t m_tooLongLine = 0;
    bool m_ranOut = false;
    std::wstring m_ranOutPrompt;
    bool m_ranOutInDialog = false;
    CommandHook m_commandHook;
};
