// Parses arbitrary bytes as an XML document, walks every element, and edits
// a well-formed one: each edit must leave a document that parses again and
// reads back what was written.
#include <cstdint>
#include <cstdlib>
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

// Visits every element in document order without recursion; returns how
// many there were.
int WalkAll(KorXML& xml)
{
    int count = 0;
    xml.ResetPos();
    for (;;) {
        if (xml.FindElem()) {
            ++count;
            (void)xml.GetData();
            (void)xml.GetAttrib(L"id");
            (void)xml.GetTagName();
            if (xml.FindChildElem()) {
                (void)xml.GetChildData();
                (void)xml.GetChildAttrib(L"a");
                xml.ResetChildPos();
            }
            xml.IntoElem();
            continue;
        }
        if (!xml.OutOfElem())
            return count;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring text = Utf8::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    KorXML xml(text.c_str());
    const bool parsed = xml.GetError().IsEmpty();
    const int count = WalkAll(xml);
    if (!parsed) {
        Require(count == 0);
        return 0;
    }

    // Values taken from the input itself, cut at a terminator.
    const std::wstring value = text.substr(0, std::min<size_t>(text.size(), 40)).c_str();
    xml.ResetPos();
    if (xml.FindElem()) {
        Require(xml.SetAttrib(L"k", value.c_str()));
        Require(xml.GetAttrib(L"k") == value.c_str());
        Require(xml.AddChildElem(L"n", value.c_str()));
        Require(xml.GetChildData() == value.c_str());
    }
    Require(xml.AddElem(L"tail", value.c_str()));
    KorXML again(xml.GetDoc());
    Require(again.GetError().IsEmpty());
    Require(WalkAll(again) == count + (count ? 2 : 1));
    return 0;
}
