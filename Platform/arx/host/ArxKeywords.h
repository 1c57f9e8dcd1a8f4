// The keywords that acedInitGet sets up for the next input call, and how a
// reply names one. The capital letters of a keyword are its abbreviation
// ("eXit": "X"; a keyword without capitals has the whole word). A reply, in
// any letter case, names a keyword when it is the whole word, the
// abbreviation, or, for an abbreviation that starts the word, any longer
// beginning of it ("LType": "LT", "LTY", ...). The first keyword named wins.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ArxKeywords
{
  public:
    // Keywords separated by blanks; a null or blank list sets none. False,
    // with none set, when the list holds a character that cannot be typed
    // in a reply (a control character).
    bool set(const wchar_t* list);
    void clear() { m_keywords.clear(); }
    bool empty() const { return m_keywords.empty(); }

    // The keyword as spelled in the list, or an empty text when the reply
    // names none.
    std::wstring match(std::wstring_view reply) const;

  private:
    static bool names(std::wstring_view keyword, const std::wstring& reply);

    std::vector<std::wstring> m_keywords;
};
