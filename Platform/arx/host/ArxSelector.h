// Selection of entities of the working drawing's model space, at a prompt or
// all at once, with an optional entity-type filter.
//
// At the prompt each reply adds to the selection: "ALL" every entity,
// "#<handle>" the entity with that hexadecimal handle; "R" switches to
// removing and "A" back to adding. A blank line ends the selection and
// "*Cancel*" cancels it. Duplicates are ignored; the order of first
// selection is kept.
#pragma once

#include <string>
#include <vector>

#include "AcDbDatabase.h"
#include "AdsResbuf.h"
#include "ArxConsole.h"

class ArxSelector
{
  public:
    ArxSelector(AcDbDatabase& database, ArxConsole& console) : m_database(database), m_console(console) {}

    // Accepts no filter, or one entry of DXF group 0 naming an entity type
    // (compared without regard to case); false for any other filter.
    bool setFilter(const resbuf* filter);

    // RTNORM with at least one entity; RTERROR when nothing was selected;
    // RTCAN when the user cancelled or the input ran out.
    int ask(std::wstring_view addPrompt, std::wstring_view removePrompt, std::vector<AcDbObjectId>& ids);
    // Every entity that passes the filter: RTNORM, or RTERROR when there is none.
    int all(std::vector<AcDbObjectId>& ids) const;

  private:
    bool passes(AcDbObjectId id) const;
    // The entities a reply names; false when the reply is not understood.
    bool named(const std::wstring& reply, std::vector<AcDbObjectId>& ids) const;

    AcDbDatabase& m_database;
    ArxConsole& m_console;
    std::wstring m_typeFilter;
};
