/*
 * Splits a blank-separated list into keywords that match tries in list order, asking names whether
 * the trimmed, upper-cased reply is a keyword's whole word, its capitals, or a longer start of it.
 */
#include "ArxKeywords.h"

#include <cwctype>

#include "ArxReply.h"

bool ArxKeywords::set(const wchar_t* list)
{
    m_keywords.clear();
    if (!list)
        return true;
    std::vector<std::wstring> keywords;
    std::wstring word;
    for (const wchar_t* c = list;; ++c) {
        if (*c == L' ' || *c == L'\0') {
            if (!word.empty())
                keywords.push_back(std::move(word));
            word.clear();
            if (*c == L'\0')
                break;
            continue;
        }
        // A tab or any other control character fails the whole list, and none stay set because
        // m_keywords was cleared first.
        if (std::iswcntrl(static_cast<wint_t>(*c)))
            return false;
        word += *c;
    }
    m_keywords = std::move(keywords);
    return true;
}

bool ArxKeywords::names(std::wstring_view keyword, const std::wstring& reply)
{
    const std::wstring whole = ArxReply::upper(keyword);
    if (reply == whole)
        return true;
    std::wstring abbreviation;
    size_t leading = 0;
    for (size_t i = 0; i < keyword.size(); ++i) {
        if (std::iswupper(static_cast<wint_t>(keyword[i]))) {
            abbreviation += keyword[i];
            // Counts capitals only while every one so far began the word: "LType" gives 2, the
            // size of "LT", while "eXit" stays at 0.
            leading += leading == i;
        }
    }
    if (abbreviation.empty())
        return false;
    if (reply == abbreviation)
        return true;
    // Capitals that start the word allow any longer beginning of it.
    return leading == abbreviation.size() && reply.size() > leading && whole.starts_with(reply);
}

std::wstring ArxKeywords::match(std::wstring_view reply) const
{
    const std::wstring typed = ArxReply::upper(ArxReply::trimmed(reply));
    if (typed.empty())
        return {};
    for (const std::wstring& keyword : m_keywords)
        if (names(keyword, typed))
            return keyword;
    return {};
}
