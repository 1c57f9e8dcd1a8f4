#pragma once

#include "ON_wString.h"

#include <ctime>

// Who made a model and when, and how often it was saved since.
class ON_3dmRevisionHistory
{
  public:
    ON_3dmRevisionHistory();

    // Counts a new revision now: sets the creation time (and author) the
    // first time, the last edit time (and editor) every time. Names come
    // from the environment's user name when empty. Returns the new count.
    int NewRevision();
    bool CreateTimeIsSet() const;
    bool LastEditedTimeIsSet() const;

    ON_wString m_sCreatedBy;
    ON_wString m_sLastEditedBy;
    // Calendar times in UTC; all zero when unset.
    std::tm m_create_time;
    std::tm m_last_edit_time;
    int m_revision_count = 0;
};
