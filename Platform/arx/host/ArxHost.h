// The one copy of the host's state, shared by the plug-ins, the host program
// and the tests: the working drawing, the system variables, the command line,
// the live selection sets and the keywords of the next input call, with the
// count of live result buffers.
#pragma once

#include <memory>

#include "AcDbDatabase.h"
#include "ArxConsole.h"
#include "ArxKeywords.h"
#include "ArxSelectionSets.h"
#include "ArxSysVars.h"
#include "DxfDrawingReader.h"

class ArxHost
{
  public:
    static ArxHost& instance();

    AcDbDatabase* workingDatabase() { return m_database.get(); }
    ArxSysVars& sysVars() { return m_sysVars; }
    ArxConsole& console() { return m_console; }
    ArxSelectionSets& selectionSets() { return m_selectionSets; }
    // The keywords set up for the next input call.
    ArxKeywords& keywords() { return m_keywords; }

    void resbufCreated() { ++m_liveResbufs; }
    void resbufReleased() { --m_liveResbufs; }
    int liveResbufs() const { return m_liveResbufs; }

    // Starts over: a new empty drawing, default variables, no selection sets,
    // no input and an empty transcript.
    void reset();

    // Reads a DXF drawing (a file, or the text of one) into a new drawing
    // that then becomes the working one; after a failure the working drawing
    // stays as it was.
    DxfDrawingReader::Result loadDrawing(const std::string& path);
    DxfDrawingReader::Result loadDrawingText(std::string_view text);

  private:
    ArxHost();

    template <class READ> DxfDrawingReader::Result load(READ read);

    std::unique_ptr<AcDbDatabase> m_database;
    ArxSysVars m_sysVars;
    ArxConsole m_console;
    ArxSelectionSets m_selectionSets;
    ArxKeywords m_keywords;
    int m_liveResbufs = 0;
};
