// The front end for tests and automation: answers come from a queue filled
// in advance (the text front end's lines), and everything shown is kept as
// a record. An empty queue answers Cancel.
#pragma once

#include "TextFrontEnd.h"

#include <deque>
#include <sstream>
#include <vector>

class QueuedFrontEnd : public TextFrontEnd
{
  public:
    QueuedFrontEnd();

    // Adds answer lines, in order.
    QueuedFrontEnd& Queue(const CString& line);
    QueuedFrontEnd& Queue(std::initializer_list<const wchar_t*> lines);
    size_t Pending() const { return m_answers.size(); }

    const std::vector<ShownItem>& Record() const { return m_record; }
    // Only the entries of one kind.
    std::vector<ShownItem> Record(ShownItem::Kind kind) const;
    // What the text front end would have printed.
    std::string Transcript() const { return m_out.str(); }
    void Clear();

  protected:
    bool ReadLine(CString& line) override;
    bool ReadSecret(CString& line) override { return ReadLine(line); }
    void Shown(const ShownItem& item) override { m_record.push_back(item); }

  private:
    std::istringstream m_in;
    std::ostringstream m_out;
    std::deque<CString> m_answers;
    std::vector<ShownItem> m_record;
};
