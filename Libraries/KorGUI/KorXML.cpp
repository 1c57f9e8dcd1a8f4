#include "KorXML.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <vector>

namespace {

bool IsSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r';
}

// XML name characters, without regard to the locale: ASCII letters, '_',
// ':' and every character beyond ASCII may start a name; digits, '-' and
// '.' may follow.
bool IsNameStart(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_' || c == L':' || c >= 0x80;
}

bool IsNameChar(wchar_t c)
{
    return IsNameStart(c) || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.';
}

bool IsValidName(const wchar_t* name)
{
    if (!name || !IsNameStart(*name))
        return false;
    for (++name; *name; ++name)
        if (!IsNameChar(*name))
            return false;
    return true;
}

// The end of the name that starts at i (i itself when there is none).
int NameEnd(const wchar_t* s, int i, int end)
{
    if (i >= end || !IsNameStart(s[i]))
        return i;
    for (++i; i < end && IsNameChar(s[i]); ++i) {
    }
    return i;
}

int SkipSpace(const wchar_t* s, int i, int end)
{
    while (i < end && IsSpace(s[i]))
        ++i;
    return i;
}

// The offset of the first occurrence of token at or after i, or -1.
int FindToken(const std::wstring& s, int i, const wchar_t* token)
{
    size_t at = s.find(token, static_cast<size_t>(i));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

// One attribute of a start tag: the name's span and the value's span
// (inside the quotes).
struct Attribute
{
    int nameStart, nameEnd, valueStart, valueEnd;
};

// Reads the attribute at i of a start tag that ends before end. Returns the
// offset after it, or -1 when the text there is not an attribute.
int ReadAttribute(const wchar_t* s, int i, int end, Attribute& a)
{
    a.nameStart = i;
    a.nameEnd = NameEnd(s, i, end);
    if (a.nameEnd == i)
        return -1;
    i = SkipSpace(s, a.nameEnd, end);
    if (i >= end || s[i] != L'=')
        return -1;
    i = SkipSpace(s, i + 1, end);
    if (i >= end || (s[i] != L'"' && s[i] != L'\''))
        return -1;
    const wchar_t quote = s[i];
    a.valueStart = i + 1;
    for (i = a.valueStart; i < end && s[i] != quote; ++i)
        if (s[i] == L'<')
            return -1;
    if (i >= end)
        return -1;
    a.valueEnd = i;
    return i + 1;
}

// Appends the text of s[begin, end) with the five named entities and
// numeric character references replaced; anything else stays as written.
void AppendDecoded(std::wstring& out, const wchar_t* s, int begin, int end)
{
    static const struct
    {
        const wchar_t* name;
        wchar_t c;
    } kEntities[] = {{L"lt;", L'<'}, {L"gt;", L'>'}, {L"amp;", L'&'}, {L"quot;", L'"'}, {L"apos;", L'\''}};
    for (int i = begin; i < end; ++i) {
        if (s[i] != L'&') {
            out += s[i];
            continue;
        }
        bool replaced = false;
        if (i + 1 < end && s[i + 1] == L'#') {
            const bool hex = i + 2 < end && s[i + 2] == L'x';
            unsigned long code = 0;
            int j = i + (hex ? 3 : 2);
            const int digits = j;
            for (; j < end && j - digits < 8; ++j) {
                const wchar_t c = s[j];
                int v = c >= L'0' && c <= L'9' ? c - L'0' : -1;
                if (hex && v < 0)
                    v = c >= L'a' && c <= L'f' ? c - L'a' + 10 : c >= L'A' && c <= L'F' ? c - L'A' + 10 : -1;
                if (v < 0)
                    break;
                code = code * (hex ? 16 : 10) + static_cast<unsigned long>(v);
            }
            const bool valid = j > digits && j < end && s[j] == L';' && code > 0 && code <= 0x10FFFF &&
                               (code < 0xD800 || code > 0xDFFF);
            if (valid) {
                out += static_cast<wchar_t>(code);
                i = j;
                replaced = true;
            }
        } else {
            for (const auto& e : kEntities) {
                const int length = static_cast<int>(std::wcslen(e.name));
                if (end - (i + 1) >= length &&
                    std::wcsncmp(s + i + 1, e.name, static_cast<size_t>(length)) == 0) {
                    out += e.c;
                    i += length;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += L'&';
    }
}

// Escapes text for element content, or for an attribute value in double
// quotes (where line ends and tabs are written as references so that they
// survive a reader's normalisation of white space).
std::wstring Escape(const wchar_t* text, bool attribute)
{
    static const struct
    {
        wchar_t c;
        const wchar_t* content;
        const wchar_t* attribute;
    } kEscapes[] = {{L'<', L"&lt;", L"&lt;"},   {L'>', L"&gt;", L"&gt;"},   {L'&', L"&amp;", L"&amp;"},
                    {L'"', nullptr, L"&quot;"}, {L'\n', nullptr, L"&#10;"}, {L'\r', nullptr, L"&#13;"},
                    {L'\t', nullptr, L"&#9;"}};
    std::wstring out;
    for (const wchar_t* p = text ? text : L""; *p; ++p) {
        const wchar_t* replacement = nullptr;
        for (const auto& e : kEscapes)
            if (e.c == *p)
                replacement = attribute ? e.attribute : e.content;
        if (replacement)
            out += replacement;
        else
            out += *p;
    }
    return out;
}

// Finds the attribute called name in the start tag of e.
bool FindAttribute(const wchar_t* s, const KorXML::ElemPos& e, const wchar_t* name, Attribute& a)
{
    const size_t nameLength = std::wcslen(name);
    for (int i = SkipSpace(s, NameEnd(s, e.nStart + 1, e.nStartTagEnd), e.nStartTagEnd);
         (i = ReadAttribute(s, i, e.nStartTagEnd, a)) >= 0; i = SkipSpace(s, i, e.nStartTagEnd)) {
        if (static_cast<size_t>(a.nameEnd - a.nameStart) == nameLength &&
            std::wcsncmp(s + a.nameStart, name, nameLength) == 0)
            return true;
    }
    return false;
}

} // namespace

void KorXML::operator=(const KorXML& other)
{
    m_strDoc = other.m_strDoc;
    m_strError = other.m_strError;
    m_aPos.Copy(other.m_aPos);
    m_iPosParent = other.m_iPosParent;
    m_iPos = other.m_iPos;
    m_iPosChild = other.m_iPosChild;
    m_bWellFormed = other.m_bWellFormed;
    m_nChildLevel = other.m_nChildLevel;
}

bool KorXML::SetDoc(const wchar_t* text)
{
    m_strDoc = text ? text : L"";
    x_SetPos(0, 0, 0);
    return Parse();
}

namespace {

// One pass over a document: the elements with their tag positions and
// links, or the first error and where it stands.
class XmlScanner
{
  public:
    explicit XmlScanner(const std::wstring& doc)
        : m_doc(doc), m_s(doc.c_str()), m_n(static_cast<int>(doc.size()))
    {
    }

    // False with Error() and ErrorAt() set when the document is not well formed.
    bool Scan()
    {
        // A byte order mark read with the text is not content.
        for (int i = m_n > 0 && m_s[0] == 0xFEFF ? 1 : 0; i < m_n && !m_error;) {
            const wchar_t* lt = std::wmemchr(m_s + i, L'<', static_cast<size_t>(m_n - i));
            const int next = lt ? static_cast<int>(lt - m_s) : m_n;
            if (m_open.empty() && SkipSpace(m_s, i, next) < next)
                return Fail("text outside an element", SkipSpace(m_s, i, next));
            if (!lt)
                break;
            m_at = next;
            i = Markup(next);
        }
        if (!m_error && !m_open.empty())
            Fail("element not closed", m_elems[static_cast<size_t>(m_open.back().index - 1)].nStart);
        return !m_error;
    }

    const std::vector<KorXML::ElemPos>& Elements() const { return m_elems; }
    const char* Error() const { return m_error; }
    int ErrorAt() const { return m_at; }

  private:
    struct Open
    {
        int index;
        int lastChild;
    };

    bool Fail(const char* error, int at)
    {
        m_error = error;
        m_at = at;
        return false;
    }

    // Reads the markup that starts at i (at a '<'); the position after it.
    int Markup(int i)
    {
        if (m_doc.compare(i, 4, L"<!--") == 0)
            return Closed(FindToken(m_doc, i + 4, L"-->"), 3, "comment not closed");
        if (m_doc.compare(i, 2, L"<?") == 0)
            return Closed(FindToken(m_doc, i + 2, L"?>"), 2, "processing instruction not closed");
        if (m_doc.compare(i, 9, L"<![CDATA[") == 0) {
            if (m_open.empty())
                m_error = "CDATA section outside an element";
            return Closed(FindToken(m_doc, i + 9, L"]]>"), 3, "CDATA section not closed");
        }
        if (m_doc.compare(i, 2, L"<!") == 0)
            return Declaration(i);
        if (i + 1 < m_n && m_s[i + 1] == L'/')
            return EndTag(i);
        return StartTag(i);
    }

    // The position after a closing token found at close, or an error.
    int Closed(int close, int tokenLength, const char* notClosed)
    {
        if (close < 0 && !m_error)
            m_error = notClosed;
        return close + tokenLength;
    }

    // A declaration such as DOCTYPE, with an optional internal subset in
    // brackets and quoted literals that may hold '>'.
    int Declaration(int i)
    {
        if (!m_open.empty() || !m_elems.empty()) {
            Fail("declaration after the first element", i);
            return i;
        }
        int depth = 0;
        int j = i + 2;
        for (; j < m_n; ++j) {
            const wchar_t c = m_s[j];
            if (c == L'"' || c == L'\'') {
                const wchar_t* q = std::wmemchr(m_s + j + 1, c, static_cast<size_t>(m_n - j - 1));
                if (!q) {
                    j = m_n;
                    break;
                }
                j = static_cast<int>(q - m_s);
            } else if (c == L'[') {
                ++depth;
            } else if (c == L']') {
                depth = std::max(0, depth - 1);
            } else if (c == L'>' && depth == 0) {
                break;
            }
        }
        if (j >= m_n)
            m_error = "declaration not closed";
        return j + 1;
    }

    // An end tag: it must name the element open last.
    int EndTag(int i)
    {
        const int nameEnd = NameEnd(m_s, i + 2, m_n);
        const int close = SkipSpace(m_s, nameEnd, m_n);
        if (m_open.empty()) {
            Fail("end tag without a start tag", i);
            return i;
        }
        KorXML::ElemPos& e = m_elems[static_cast<size_t>(m_open.back().index - 1)];
        const int openNameEnd = NameEnd(m_s, e.nStart + 1, m_n);
        const int length = nameEnd - (i + 2);
        if (nameEnd == i + 2 || length != openNameEnd - (e.nStart + 1) ||
            m_doc.compare(static_cast<size_t>(i + 2), static_cast<size_t>(length), m_doc,
                          static_cast<size_t>(e.nStart + 1), static_cast<size_t>(length)) != 0) {
            Fail("end tag does not match the start tag", i);
            return i;
        }
        if (close >= m_n || m_s[close] != L'>') {
            Fail("end tag not closed", i);
            return i;
        }
        e.nEndTagStart = i;
        e.nEnd = close + 1;
        m_open.pop_back();
        return close + 1;
    }

    // A start tag with its attributes; an element that is not empty stays open.
    int StartTag(int i)
    {
        const int nameEnd = NameEnd(m_s, i + 1, m_n);
        if (nameEnd == i + 1) {
            Fail("'<' not followed by a tag name", i);
            return i;
        }
        if (m_elems.size() >= static_cast<size_t>(INT_MAX)) {
            Fail("too many elements", i);
            return i;
        }
        bool empty = false;
        const int j = TagEnd(nameEnd, empty);
        if (m_error)
            return i;
        AddElement(i, j, empty);
        return j;
    }

    // The position after the '>' or "/>" that ends a start tag whose
    // attributes begin at j.
    int TagEnd(int j, bool& empty)
    {
        for (;;) {
            const int afterSpace = SkipSpace(m_s, j, m_n);
            if (afterSpace < m_n && m_s[afterSpace] == L'>')
                return afterSpace + 1;
            if (afterSpace + 1 < m_n && m_s[afterSpace] == L'/' && m_s[afterSpace + 1] == L'>') {
                empty = true;
                return afterSpace + 2;
            }
            Attribute a;
            const int after = afterSpace == j ? -1 : ReadAttribute(m_s, afterSpace, m_n, a);
            if (after < 0) {
                Fail(afterSpace >= m_n ? "start tag not closed" : "malformed attribute", afterSpace);
                return j;
            }
            j = after;
        }
    }

    // Appends the element of a start tag from start to tagEnd and links it
    // to its parent and its previous sibling.
    void AddElement(int start, int tagEnd, bool empty)
    {
        KorXML::ElemPos e{};
        e.nStart = start;
        e.nStartTagEnd = tagEnd;
        e.nEndTagStart = tagEnd;
        e.nEnd = tagEnd;
        e.iParent = m_open.empty() ? 0 : m_open.back().index;
        m_elems.push_back(e);
        const int index = static_cast<int>(m_elems.size());
        int& previous = m_open.empty() ? m_lastTop : m_open.back().lastChild;
        if (previous)
            m_elems[static_cast<size_t>(previous - 1)].iNext = index;
        else if (!m_open.empty())
            m_elems[static_cast<size_t>(m_open.back().index - 1)].iFirstChild = index;
        previous = index;
        if (!empty)
            m_open.push_back({index, 0});
    }

    const std::wstring& m_doc;
    const wchar_t* m_s;
    const int m_n;
    std::vector<Open> m_open;
    int m_lastTop = 0;
    std::vector<KorXML::ElemPos> m_elems;
    const char* m_error = nullptr;
    int m_at = 0;
};

} // namespace

bool KorXML::Parse()
{
    m_aPos.RemoveAll();
    m_strError.Empty();
    m_bWellFormed = 0;
    XmlScanner scanner(m_strDoc.str());
    if (!scanner.Scan()) {
        const wchar_t* s = m_strDoc.str().c_str();
        const int at = std::min(scanner.ErrorAt(), m_strDoc.GetLength());
        const int line = 1 + static_cast<int>(std::count(s, s + at, L'\n'));
        m_strError.Format(L"XML error at line %d: %S", line, scanner.Error());
        return false;
    }
    const std::vector<ElemPos>& elems = scanner.Elements();
    m_aPos.SetSize(static_cast<int>(elems.size()));
    std::copy(elems.begin(), elems.end(), m_aPos.GetData());
    m_bWellFormed = 1;
    return true;
}

bool KorXML::TagIs(int iPos, const wchar_t* name) const
{
    const ElemPos& e = Pos(iPos);
    const int length = NameEnd(m_strDoc.GetString(), e.nStart + 1, e.nStartTagEnd) - (e.nStart + 1);
    return static_cast<size_t>(length) == std::wcslen(name) &&
           std::wcsncmp(m_strDoc.GetString() + e.nStart + 1, name, static_cast<size_t>(length)) == 0;
}

bool KorXML::CursorValid() const
{
    return (!m_iPosParent || ValidPos(m_iPosParent)) && (!m_iPos || ValidPos(m_iPos)) &&
           (!m_iPosChild || ValidPos(m_iPosChild));
}

bool KorXML::FindElem(const wchar_t* name)
{
    if (!CursorValid())
        return false;
    int i = m_iPos             ? Pos(m_iPos).iNext
            : m_iPosParent     ? Pos(m_iPosParent).iFirstChild
            : m_aPos.IsEmpty() ? 0
                               : 1;
    for (; i; i = Pos(i).iNext) {
        if (!name || TagIs(i, name)) {
            x_SetPos(m_iPosParent, i, 0);
            return true;
        }
    }
    return false;
}

bool KorXML::FindChildElem(const wchar_t* name)
{
    if (!m_iPos || !CursorValid())
        return false;
    for (int i = m_iPosChild ? Pos(m_iPosChild).iNext : Pos(m_iPos).iFirstChild; i; i = Pos(i).iNext) {
        if (!name || TagIs(i, name)) {
            x_SetPos(m_iPosParent, m_iPos, i);
            return true;
        }
    }
    return false;
}

bool KorXML::IntoElem()
{
    if (!m_iPos || !CursorValid())
        return false;
    x_SetPos(m_iPos, m_iPosChild, 0);
    return true;
}

bool KorXML::OutOfElem()
{
    if (!m_iPosParent || !CursorValid())
        return false;
    x_SetPos(Pos(m_iPosParent).iParent, m_iPosParent, m_iPos);
    return true;
}

CString KorXML::x_GetTagName(int iPos) const
{
    if (!ValidPos(iPos))
        return CString();
    const ElemPos& e = Pos(iPos);
    const int end = NameEnd(m_strDoc.GetString(), e.nStart + 1, e.nStartTagEnd);
    return CString(m_strDoc.GetString() + e.nStart + 1, end - (e.nStart + 1));
}

CString KorXML::x_GetData(int iPos) const
{
    if (!ValidPos(iPos) || Pos(iPos).iFirstChild)
        return CString();
    const ElemPos& e = Pos(iPos);
    const std::wstring& doc = m_strDoc.str();
    const wchar_t* s = doc.c_str();
    std::wstring out;
    // The content holds text, CDATA sections, comments and processing
    // instructions only; the parse has checked that each one is closed.
    for (int i = e.nStartTagEnd; i < e.nEndTagStart;) {
        const int lt = FindToken(doc, i, L"<");
        const int textEnd = lt < 0 || lt > e.nEndTagStart ? e.nEndTagStart : lt;
        AppendDecoded(out, s, i, textEnd);
        if (textEnd == e.nEndTagStart)
            break;
        if (doc.compare(textEnd, 9, L"<![CDATA[") == 0) {
            const int close = FindToken(doc, textEnd + 9, L"]]>");
            out.append(doc, static_cast<size_t>(textEnd + 9), static_cast<size_t>(close - (textEnd + 9)));
            i = close + 3;
        } else if (doc.compare(textEnd, 4, L"<!--") == 0) {
            i = FindToken(doc, textEnd + 4, L"-->") + 3;
        } else {
            i = FindToken(doc, textEnd + 2, L"?>") + 2;
        }
    }
    return CString(std::move(out));
}

CString KorXML::x_GetAttrib(int iPos, const wchar_t* name) const
{
    if (!ValidPos(iPos) || !name)
        return CString();
    Attribute a;
    if (!FindAttribute(m_strDoc.GetString(), Pos(iPos), name, a))
        return CString();
    std::wstring out;
    AppendDecoded(out, m_strDoc.GetString(), a.valueStart, a.valueEnd);
    return CString(std::move(out));
}

bool KorXML::x_SetAttrib(int iPos, const wchar_t* name, const wchar_t* value)
{
    if (!ValidPos(iPos) || !IsValidName(name))
        return false;
    const ElemPos& e = Pos(iPos);
    const std::wstring quoted = L"\"" + Escape(value, true) + L"\"";
    Attribute a;
    if (FindAttribute(m_strDoc.GetString(), e, name, a))
        return Replace(a.valueStart - 1, a.valueEnd - a.valueStart + 2, quoted);
    // A new attribute goes before the "/>" or '>' that closes the start tag.
    const bool empty = e.nStartTagEnd == e.nEnd;
    return Replace(e.nStartTagEnd - (empty ? 2 : 1), 0, L" " + std::wstring(name) + L"=" + quoted);
}

bool KorXML::x_AddElem(const wchar_t* name, const wchar_t* data, bool insert, bool child)
{
    if (!m_bWellFormed || !IsValidName(name) || (child && !m_iPos) || !CursorValid())
        return false;
    int parent = child ? m_iPos : m_iPosParent;
    int reference = child ? m_iPosChild : m_iPos;
    const std::wstring tag(name);
    const bool hasData = data && *data;
    const std::wstring element =
        hasData ? L"<" + tag + L">" + Escape(data, false) + L"</" + tag + L">" : L"<" + tag + L"/>";
    const bool opens = !reference && parent && Pos(parent).nStartTagEnd == Pos(parent).nEnd;

    int offset;
    int removed = 0;
    std::wstring text = element;
    if (reference) {
        offset = insert ? Pos(reference).nStart : Pos(reference).nEnd;
    } else if (opens) {
        // An empty-element tag "<a/>" opens to hold the new element.
        offset = Pos(parent).nStartTagEnd - 2;
        removed = 2;
        text = L">" + element + L"</" + x_GetTagName(parent).str() + L">";
    } else if (parent) {
        offset = insert ? Pos(parent).nStartTagEnd : Pos(parent).nEndTagStart;
    } else {
        offset = insert && !m_aPos.IsEmpty() ? Pos(1).nStart : m_strDoc.GetLength();
    }
    if (!Replace(offset, removed, text))
        return false;

    ElemPos added{};
    added.nStart = offset + (opens ? 1 : 0);
    added.nEnd = added.nStart + static_cast<int>(element.size());
    added.nStartTagEnd = hasData ? added.nStart + static_cast<int>(tag.size()) + 2 : added.nEnd;
    added.nEndTagStart = hasData ? added.nEnd - static_cast<int>(tag.size()) - 3 : added.nEnd;
    if (opens) {
        ElemPos& p = m_aPos.GetData()[parent - 1];
        p.nStartTagEnd = offset + 1;
        p.nEndTagStart = added.nEnd;
        p.nEnd = offset + static_cast<int>(text.size());
    }

    // The new element takes the handle that its place in document order
    // gives it; later handles move up by one.
    const ElemPos* first = m_aPos.GetData();
    const int handle =
        static_cast<int>(std::lower_bound(first, first + m_aPos.GetSize(), added.nStart,
                                          [](const ElemPos& e, int start) { return e.nStart < start; }) -
                         first) +
        1;
    auto renumber = [handle](int& link) {
        if (link >= handle)
            ++link;
    };
    for (ElemPos& e : m_aPos) {
        renumber(e.iParent);
        renumber(e.iFirstChild);
        renumber(e.iNext);
    }
    renumber(parent);
    renumber(reference);
    int cursorParent = m_iPosParent;
    renumber(cursorParent);
    int cursorMain = m_iPos;
    renumber(cursorMain);
    added.iParent = parent;
    // The first top-level element is always handle 1; head stands for it.
    int head = m_aPos.IsEmpty() ? 0 : (handle == 1 ? 2 : 1);
    m_aPos.InsertAt(handle - 1, added);

    // Links the element among its siblings: after the reference, before it,
    // first, or last.
    ElemPos* elems = m_aPos.GetData();
    int* link = parent ? &elems[parent - 1].iFirstChild : &head;
    if (reference && !insert)
        link = &elems[reference - 1].iNext;
    else if (reference || !insert)
        while (*link && *link != reference)
            link = &elems[*link - 1].iNext;
    elems[handle - 1].iNext = *link;
    *link = handle;
    if (child)
        x_SetPos(cursorParent, cursorMain, handle);
    else
        x_SetPos(cursorParent, handle, 0);
    return true;
}

bool KorXML::Replace(int offset, int removed, const std::wstring& text)
{
    if (text.size() > static_cast<size_t>(INT_MAX - m_strDoc.GetLength()))
        return false;
    m_strDoc.Delete(offset, removed);
    m_strDoc.Insert(offset, text.c_str());
    const int delta = static_cast<int>(text.size()) - removed;
    const int boundary = offset + removed;
    // Text inserted at the boundary goes after what ends there and before
    // what starts there; an empty-element tag ends at its end tag's place.
    for (ElemPos& e : m_aPos) {
        const bool empty = e.nEndTagStart == e.nEnd;
        e.nStart += e.nStart >= boundary ? delta : 0;
        e.nStartTagEnd += e.nStartTagEnd > boundary ? delta : 0;
        e.nEndTagStart += (empty ? e.nEndTagStart > boundary : e.nEndTagStart >= boundary) ? delta : 0;
        e.nEnd += e.nEnd > boundary ? delta : 0;
    }
    return true;
}
