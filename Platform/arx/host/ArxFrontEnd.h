// The host's command line as the front end of dialogs and message boxes:
// their answers are read from the same replies as the host's prompts, and
// what they show goes to the same transcript. The host program installs it
// with FrontEnd::Install, so a script drives a whole command, dialogs
// included. "*Cancel*" and the end of input cancel a dialog.
#pragma once

#include <sstream>
#include <streambuf>
#include <string>

#include "ArxConsole.h"
#include "mfc.h"

class ArxFrontEnd : public TextFrontEnd
{
  public:
    explicit ArxFrontEnd(ArxConsole& console);

  protected:
    bool ReadLine(CString& line) override;
    void Asking(const ShownItem& item) override { m_asking = item.caption.str(); }

  private:
    // Hands the front end's UTF-8 output to the console at each flush.
    class TranscriptBuffer : public std::stringbuf
    {
      public:
        explicit TranscriptBuffer(ArxConsole& console) : m_console(console) {}

      protected:
        int sync() override;

      private:
        ArxConsole& m_console;
    };

    ArxConsole& m_console;
    std::wstring m_asking; // the caption of what waits for the answers read
    TranscriptBuffer m_buffer;
    std::ostream m_output;
    std::istringstream m_noInput;
};
