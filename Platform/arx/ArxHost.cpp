/*
 * Keeps one process-wide host, created on first use; reset swaps in an empty database and clears
 * system variables, the console and selection sets.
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
    m_database = std::make_unique<AcDbDatabase>();
    m_sysVars.reset();
    m_console.reset();
    m_selectionSets.clear();
}
