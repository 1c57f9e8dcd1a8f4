#pragma once

#include "CArray.h"
#include "CString.h"

#include <string>

// An XML document held as its text, with a cursor of three positions: the
// parent element, the main (current) element and its current child.
// Positions are 1-based handles into the element table; 0 means none.
//
// SetDoc parses the text into a table of elements; every edit changes the
// text and updates the table in step, so the table always describes the
// text (the fuzz target checks this against a fresh parse). The
// parser is iterative (no recursion on nesting depth) and reads only within
// the text. A document may hold several top-level elements; text outside
// elements, unclosed or mismatched tags and malformed attributes are errors.
class KorXML
{
  public:
    // One element of the document: offsets into the text and links to its
    // relatives by handle (0 for none).
    struct ElemPos
    {
        int nStart;       // the '<' of the start tag
        int nStartTagEnd; // just after the start tag's '>'
        int nEndTagStart; // the "</" of the end tag; nEnd for an empty-element tag
        int nEnd;         // just after the element
        int iParent;
        int iFirstChild;
        int iNext;
    };

    KorXML() { SetDoc(nullptr); }
    explicit KorXML(const wchar_t* text) { SetDoc(text); }
    KorXML(const KorXML& other) { operator=(other); }
    virtual ~KorXML() = default;

    void operator=(const KorXML& other);

    // Replaces the document by the text (null: empty) and parses it; the
    // cursor is reset. false, with the reason in GetError, when the text is
    // not well formed; no element can then be found or edited.
    bool SetDoc(const wchar_t* text);
    CString GetDoc() const { return m_strDoc; }
    CString GetError() const { return m_strError; }

    // Moves the main position to the next element under the parent whose tag
    // is name (any tag when name is null). The child position is reset.
    bool FindElem(const wchar_t* name = nullptr);
    // Moves the child position to the next child of the main element whose
    // tag is name (any tag when name is null).
    bool FindChildElem(const wchar_t* name = nullptr);
    // The main element becomes the parent and its current child the main one.
    bool IntoElem();
    // The parent becomes the main element and the main one its child.
    bool OutOfElem();
    CString GetTagName() const { return x_GetTagName(m_iPos); }

    // Adds <name>data</name> after the main element (or at the end of the
    // parent's content) and makes it the main element.
    bool AddElem(const wchar_t* name, const wchar_t* data = nullptr)
    {
        return x_AddElem(name, data, false, false);
    }
    // Adds <name>data</name> under the main element, after its current child
    // (or at the end of its content), and makes it the child.
    bool AddChildElem(const wchar_t* name, const wchar_t* data = nullptr)
    {
        return x_AddElem(name, data, false, true);
    }
    bool SetAttrib(const wchar_t* name, const wchar_t* value) { return x_SetAttrib(m_iPos, name, value); }
    bool AddAttrib(const wchar_t* name, const wchar_t* value) { return x_SetAttrib(m_iPos, name, value); }
    bool SetChildAttrib(const wchar_t* name, const wchar_t* value)
    {
        return x_SetAttrib(m_iPosChild, name, value);
    }
    bool AddChildAttrib(const wchar_t* name, const wchar_t* value)
    {
        return x_SetAttrib(m_iPosChild, name, value);
    }

    void ResetChildPos()
    {
        m_iPosChild = 0;
        m_nChildLevel = m_iPos != 0 ? 1 : 0;
    }
    void ResetMainPos()
    {
        m_iPos = 0;
        m_iPosChild = 0;
        m_nChildLevel = 0;
    }
    void ResetPos()
    {
        m_iPosParent = 0;
        m_iPos = 0;
        m_iPosChild = 0;
        m_nChildLevel = 0;
    }

    CString GetChildTagName() const { return x_GetTagName(m_iPosChild); }
    // The text of the element (entities decoded, CDATA as it stands); empty
    // for an element that holds child elements.
    CString GetData() const { return x_GetData(m_iPos); }
    CString GetChildData() const { return x_GetData(m_iPosChild); }
    // The decoded value of the attribute; empty when the element has none.
    CString GetAttrib(const wchar_t* name) const { return x_GetAttrib(m_iPos, name); }
    CString GetChildAttrib(const wchar_t* name) const { return x_GetAttrib(m_iPosChild, name); }

  protected:
    void x_SetPos(int iPosParent, int iPos, int iPosChild)
    {
        m_iPosParent = iPosParent;
        m_iPos = iPos;
        m_iPosChild = iPosChild;
        m_nChildLevel = iPos != 0 ? 1 : 0;
    }
    // insert: before (true) or after (false) the reference element.
    bool x_AddElem(const wchar_t* name, const wchar_t* data, bool insert, bool child);
    bool x_SetAttrib(int iPos, const wchar_t* name, const wchar_t* value);
    CString x_GetAttrib(int iPos, const wchar_t* name) const;
    CString x_GetData(int iPos) const;
    CString x_GetTagName(int iPos) const;

    CString m_strDoc;
    CString m_strError;
    CArray<ElemPos, ElemPos&> m_aPos;
    int m_iPosParent = 0;
    int m_iPos = 0;
    int m_iPosChild = 0;
    int m_bWellFormed = 0; // 1 when m_strDoc parsed without error
    int m_nChildLevel = 0; // 1 while there is a main element

  private:
    bool ValidPos(int iPos) const { return iPos > 0 && iPos <= m_aPos.GetSize(); }
    const ElemPos& Pos(int iPos) const { return m_aPos.GetData()[iPos - 1]; }
    // Whether each position of the cursor is 0 or an element of the table.
    bool CursorValid() const;
    bool TagIs(int iPos, const wchar_t* name) const;
    // Parses m_strDoc into m_aPos; sets the error text and m_bWellFormed.
    bool Parse();
    // Replaces removed characters at offset by text and moves the offsets of
    // the element table with it. false when the text would grow too long.
    bool Replace(int offset, int removed, const std::wstring& text);
};
