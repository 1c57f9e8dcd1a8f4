/*
 * Keeps the host's single state object, created on first use, and swaps in new drawings without
 * losing the current one when a read fails.
 */
#include "ArxHost.h"

ArxHost& ArxHost::instance()
{
    static ArxHost host;
    return host;
}

ArxHost::ArxHost() : m_database(std::make_unique<AcDbDatabase>()) {}

void ArxHost::reset()
{
    // The count of live result buffers is not cleared here.
    m_database = std::make_unique<AcDbDatabase>();
    m_sysVars.reset();
    m_console.reset();
    m_selectionSets.clear();
    m_keywords.clear();
}

template <class READ> DxfDrawingReader::Result ArxHost::load(READ read)
{
    // The read goes into a fresh database. The old one is destroyed only when the move replaces
    // it, which happens only on success.
    auto database = std::make_unique<AcDbDatabase>();
    DxfDrawingReader::Result result = read(*database);
    if (result.ok)
        m_database = std::move(database);
    return result;
}

DxfDrawingReader::Result ArxHost::loadDrawing(const std::string& path)
{
    return load([&](AcDbDatabase& db) { return DxfDrawingReader::readFile(db, path); });
}

DxfDrawingReader::Result ArxHost::loadDrawingText(std::string_view text)
{
    return load([&](AcDbDatabase& db) { return DxfDrawingReader::readText(db, text); });
}
