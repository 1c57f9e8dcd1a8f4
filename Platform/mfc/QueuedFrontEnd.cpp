/*
 * Feeds a text front end from a deque of prepared answers, handed out one per ReadLine call in
 * Queue order. An empty deque reads as end of input. Clear empties the answers, the record and the
 * transcript together.
 */
#include "QueuedFrontEnd.h"

// Input never comes from m_in, because ReadLine and ReadSecret are overridden; what the base class
// prints lands in m_out, which Transcript returns.
QueuedFrontEnd::QueuedFrontEnd() : TextFrontEnd(m_in, m_out) {}

QueuedFrontEnd& QueuedFrontEnd::Queue(const CString& line)
{
    m_answers.push_back(line);
    return *this;
}

QueuedFrontEnd& QueuedFrontEnd::Queue(std::initializer_list<const wchar_t*> lines)
{
    for (const wchar_t* line : lines)
        m_answers.emplace_back(line);
    return *this;
}

std::vector<ShownItem> QueuedFrontEnd::Record(ShownItem::Kind kind) const
{
    std::vector<ShownItem> matching;
    for (const ShownItem& item : m_record)
        if (item.kind == kind)
            matching.push_back(item);
    return matching;
}

void QueuedFrontEnd::Clear()
{
    m_answers.clear();
    m_record.clear();
    m_out.str({});
}

bool QueuedFrontEnd::ReadLine(CString& line)
{
    if (m_answers.empty())
        return false;
    line = m_answers.front();
    m_answers.pop_front();
    return true;
}
