/*
 * Records model revisions in UTC, taking names from the first non-empty one of USER, USERNAME or
 * LOGNAME.
 */
#include "ON_3dmRevisionHistory.h"

#include <cstdlib>

namespace {

bool IsSet(const std::tm& t)
{
    // The constructor value-initialises both times to all zeros, so a set time needs a year after
    // 1900 or a day of month.
    return t.tm_year > 0 || t.tm_mday > 0;
}

ON_wString UserName()
{
    for (const char* var : {"USER", "USERNAME", "LOGNAME"}) {
        if (const char* name = std::getenv(var); name && *name)
            return ON_wString(name);
    }
    return ON_wString();
}

} // namespace

ON_3dmRevisionHistory::ON_3dmRevisionHistory() : m_create_time(), m_last_edit_time() {}

int ON_3dmRevisionHistory::NewRevision()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    if (!CreateTimeIsSet()) {
        m_create_time = utc;
        if (m_sCreatedBy.IsEmpty())
            m_sCreatedBy = UserName();
    }
    m_last_edit_time = utc;
    const ON_wString user = UserName();
    // When no user name is found, the previous editor name is kept.
    if (user.IsNotEmpty())
        m_sLastEditedBy = user;
    return ++m_revision_count;
}

bool ON_3dmRevisionHistory::CreateTimeIsSet() const
{
    return IsSet(m_create_time);
}

bool ON_3dmRevisionHistory::LastEditedTimeIsSet() const
{
    return IsSet(m_last_edit_time);
}
