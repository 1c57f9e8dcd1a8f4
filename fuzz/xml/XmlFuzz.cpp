// Parses arbitrary bytes as an XML document, walks every element, and edits
// a well-formed one at an element the input picks: after each edit the
// element table must equal a fresh parse of the new text, and the edit must
// read back what was written.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "KorXML.h"
#include "Utf8.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

class CheckedXml : public KorXML
{
  public:
    using KorXML::KorXML;
    using KorXML::x_AddElem;

    // Visits elements in document order without recursion, stopping on the
    // one numbered stop (counted from 1); the number visited.
    int Walk(int stop = 0)
    {
        int count = 0;
        ResetPos();
        for (;;) {
            if (FindElem()) {
                if (++count == stop)
                    return count;
                (void)GetData();
                (void)GetAttrib(L"id");
                (void)GetTagName();
                if (FindChildElem()) {
                    (void)GetChildData();
                    (void)GetChildAttrib(L"a");
                    ResetChildPos();
                }
                IntoElem();
                continue;
            }
            if (!OutOfElem())
                return count;
        }
    }

    // The table describes the text as a fresh parse does.
    void RequireConsistent()
    {
        CheckedXml fresh(GetDoc());
        Require(fresh.GetError().IsEmpty());
        Require(fresh.m_aPos.GetSize() == m_aPos.GetSize());
        Require(std::memcmp(fresh.m_aPos.GetData(), m_aPos.GetData(), sizeof(ElemPos) * m_aPos.GetSize()) ==
                0);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring text = Utf8::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    CheckedXml xml(text.c_str());
    const bool parsed = xml.GetError().IsEmpty();
    const int count = xml.Walk();
    if (!parsed) {
        Require(count == 0);
        return 0;
    }

    // A value taken from the input itself, cut at a terminator.
    const std::wstring value = text.substr(0, std::min<size_t>(text.size(), 40)).c_str();
    if (count > 0) {
        Require(xml.Walk(static_cast<int>(size % static_cast<size_t>(count)) + 1) > 0);
        Require(xml.SetAttrib(L"k", value.c_str()));
        xml.RequireConsistent();
        Require(xml.GetAttrib(L"k") == value.c_str());
        Require(xml.AddChildElem(L"n", value.c_str()));
        xml.RequireConsistent();
        Require(xml.GetChildData() == value.c_str());
        Require(xml.x_AddElem(L"m", nullptr, true, true));
        xml.RequireConsistent();
        Require(xml.GetChildTagName() == L"m");
        Require(xml.x_AddElem(L"before", value.c_str(), true, false));
        xml.RequireConsistent();
        Require(xml.GetData() == value.c_str());
    }
    Require(xml.AddElem(L"after", value.c_str()));
    xml.RequireConsistent();
    xml.ResetPos();
    Require(xml.x_AddElem(L"top", nullptr, true, false));
    xml.RequireConsistent();
    xml.ResetPos();
    Require(xml.AddElem(L"tail"));
    xml.RequireConsistent();
    Require(xml.Walk() == count + (count ? 3 : 0) + 3);
    return 0;
}
