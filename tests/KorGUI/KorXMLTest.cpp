/*
 * Tests KorXML, which parses a document into a cursor of parent, main and child positions plus a
 * child-level flag, and builds or edits documents through the same cursor. The cases cover how the
 * cursor resets, reading entities, CDATA, comments and declarations, errors reported with their
 * line, escaping when building, where inserted elements go, very deep nesting, copies, and a check
 * of the written text by Python's ElementTree.
 */
#include "KorXML.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "Utf8.h"

namespace {

// Exposes the cursor and the protected members for checks.
class XmlProbe : public KorXML
{
  public:
    using KorXML::KorXML;
    using KorXML::x_AddElem;
    using KorXML::x_SetPos;
    // These accessors expose the protected cursor fields so the tests can read them directly.
    int Parent() const { return m_iPosParent; }
    int Main() const { return m_iPos; }
    int Child() const { return m_iPosChild; }
    int Flag() const { return m_nChildLevel; }
};

TEST(KorXMLTest, CursorResetsFollowTheMainPosition)
{
    XmlProbe xml(L"<a><b/></a>");
    EXPECT_EQ(xml.Flag(), 0);
    // The arguments are the parent, main and child positions; a nonzero main position sets the
    // flag to 1.
    xml.x_SetPos(1, 5, 3);
    EXPECT_EQ(xml.Flag(), 1);
    // ResetChildPos clears only the child, so the flag stays at 1 while main is still 5.
    xml.ResetChildPos();
    EXPECT_EQ(xml.Child(), 0);
    EXPECT_EQ(xml.Main(), 5);
    EXPECT_EQ(xml.Flag(), 1);

    // With main at 0, the flag is 0 and ResetChildPos keeps it there.
    xml.x_SetPos(1, 0, 3);
    EXPECT_EQ(xml.Flag(), 0);
    xml.ResetChildPos();
    EXPECT_EQ(xml.Flag(), 0);

    xml.x_SetPos(1, 2, 3);
    // ResetMainPos clears main, child and the flag but keeps the parent at 1.
    xml.ResetMainPos();
    EXPECT_EQ(xml.Parent(), 1);
    EXPECT_EQ(xml.Main(), 0);
    EXPECT_EQ(xml.Child(), 0);
    EXPECT_EQ(xml.Flag(), 0);

    xml.x_SetPos(1, 2, 3);
    xml.ResetPos();
    EXPECT_EQ(xml.Parent() + xml.Main() + xml.Child() + xml.Flag(), 0);
}

TEST(KorXMLTest, ParsedDocumentIsNavigatedAndDecoded)
{
    // The text opens with a byte order mark, an XML declaration, a DOCTYPE whose entity value
    // holds a '>' and a comment, all of which the parser must pass over before it reaches cfg.
    KorXML xml(L"\xFEFF<?xml version=\"1.0\"?>\n<!DOCTYPE cfg [<!ENTITY x \"y>\">]>\n<!-- top -->\n"
               L"<cfg version='2' name=\"a &amp; b\">\n"
               L"  <item id=\"1\">first &lt;one&gt; &#65;&#x42;<![CDATA[<raw>&amp;]]><!-- c --></item>\n"
               L"  <item id=\"2\"/>\n"
               L"  <other>x</other>\n"
               L"</cfg>\n");
    ASSERT_EQ(xml.GetError(), L"");
    ASSERT_TRUE(xml.FindElem(L"cfg"));
    EXPECT_EQ(xml.GetAttrib(L"version"), L"2");
    EXPECT_EQ(xml.GetAttrib(L"name"), L"a & b");
    EXPECT_EQ(xml.GetAttrib(L"missing"), L"");
    EXPECT_EQ(xml.GetData(), L""); // holds elements

    ASSERT_TRUE(xml.FindChildElem(L"item"));
    EXPECT_EQ(xml.GetChildAttrib(L"id"), L"1");
    // Entities and character references are decoded (&#65; is A, &#x42; is B), the CDATA section
    // is kept word for word, and the comment is dropped.
    EXPECT_EQ(xml.GetChildData(), L"first <one> AB<raw>&amp;");
    ASSERT_TRUE(xml.FindChildElem(L"item"));
    EXPECT_EQ(xml.GetChildAttrib(L"id"), L"2");
    EXPECT_EQ(xml.GetChildData(), L"");
    // The third search finds nothing, since there are only two items.
    EXPECT_FALSE(xml.FindChildElem(L"item"));

    // Resetting lets the search for "other" start again from the first child.
    xml.ResetChildPos();
    ASSERT_TRUE(xml.FindChildElem(L"other"));
    EXPECT_EQ(xml.GetChildTagName(), L"other");
    // IntoElem makes the child the main element, so "other" can be read with the plain getters.
    ASSERT_TRUE(xml.IntoElem());
    EXPECT_EQ(xml.GetTagName(), L"other");
    EXPECT_EQ(xml.GetData(), L"x");
    // "other" is cfg's last child, so there is no further sibling to find.
    EXPECT_FALSE(xml.FindElem());
    // OutOfElem brings cfg back as main and "other" back as the child.
    ASSERT_TRUE(xml.OutOfElem());
    EXPECT_EQ(xml.GetTagName(), L"cfg");
    EXPECT_EQ(xml.GetChildTagName(), L"other");
    // cfg is at the top, so there is no level above it to go to.
    EXPECT_FALSE(xml.OutOfElem());
}

TEST(KorXMLTest, MalformedTextIsRefusedWithItsLine)
{
    const struct
    {
        const wchar_t* text;
        const wchar_t* error;
    } cases[] = {
        {L"<a>\n<b></a>", L"XML error at line 2: end tag does not match the start tag"},
        {L"<a>\n<b>", L"XML error at line 2: element not closed"},
        {L"<a x=1/>", L"XML error at line 1: malformed attribute"},
        {L"<a x=\"1\"y=\"2\"/>", L"XML error at line 1: malformed attribute"},
        {L"<a x=\"<\"/>", L"XML error at line 1: malformed attribute"},
        {L"<a", L"XML error at line 1: start tag not closed"},
        {L"<a/>\ntext", L"XML error at line 2: text outside an element"},
        {L"</a>", L"XML error at line 1: end tag without a start tag"},
        {L"<a></a >x", L"XML error at line 1: text outside an element"},
        {L"<a><!-- x</a>", L"XML error at line 1: comment not closed"},
        {L"<a><![CDATA[x</a>", L"XML error at line 1: CDATA section not closed"},
        {L"<?xml", L"XML error at line 1: processing instruction not closed"},
        {L"<!DOCTYPE a [ <!ENTITY e 'x'>", L"XML error at line 1: declaration not closed"},
        {L"<!DOCTYPE a \"x", L"XML error at line 1: declaration not closed"},
        {L"<a><!DOCTYPE a></a>", L"XML error at line 1: declaration after the first element"},
        {L"< a/>", L"XML error at line 1: '<' not followed by a tag name"},
    };
    // The line number in each error is the line on which the problem is found, counting the
    // newlines before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8::Encode(c.text));
        KorXML xml;
        EXPECT_FALSE(xml.SetDoc(c.text));
        EXPECT_EQ(xml.GetError(), c.error);
        EXPECT_EQ(xml.GetDoc(), c.text); // the text is kept as given
        EXPECT_FALSE(xml.FindElem());
        EXPECT_FALSE(xml.AddElem(L"new")); // a broken document is not edited
        EXPECT_EQ(xml.GetDoc(), c.text);
    }
    // A default object has an empty document and no error.
    KorXML empty;
    EXPECT_EQ(empty.GetDoc(), L"");
    EXPECT_EQ(empty.GetError(), L"");
    EXPECT_FALSE(empty.FindElem());
}

TEST(KorXMLTest, BuiltDocumentReadsBackAndKeepsTheCursor)
{
    KorXML xml;
    ASSERT_TRUE(xml.AddElem(L"model"));
    ASSERT_TRUE(xml.SetAttrib(L"units", L"mm"));
    ASSERT_TRUE(xml.AddChildElem(L"layer", L"Default"));
    ASSERT_TRUE(xml.SetChildAttrib(L"colour", L"1"));
    // In element text '<', '>' and '&' are escaped while '"' stays as it is, as the expected
    // document shows.
    ASSERT_TRUE(xml.AddChildElem(L"layer", L"a<b>&\"c\""));
    // In attributes, quotes, newline and tab become &quot;, &#10; and &#9;, so a reader's
    // attribute-value normalisation cannot turn them into spaces.
    ASSERT_TRUE(xml.AddChildAttrib(L"note", L"say \"hi\"\n\t& <go>"));
    ASSERT_TRUE(xml.AddAttrib(L"units", L"inch")); // replaces, as SetAttrib does
    // AddElem at the top level places "second" after model and makes it the main element.
    ASSERT_TRUE(xml.AddElem(L"second"));
    EXPECT_EQ(xml.GetDoc(),
              L"<model units=\"inch\"><layer colour=\"1\">Default</layer>"
              L"<layer note=\"say &quot;hi&quot;&#10;&#9;&amp; &lt;go&gt;\">a&lt;b&gt;&amp;\"c\"</layer>"
              L"</model><second/>");
    EXPECT_EQ(xml.GetTagName(), L"second");

    // Parsing the built text again must give back every value exactly as it was written.
    KorXML read(xml.GetDoc());
    ASSERT_TRUE(read.FindElem(L"model"));
    EXPECT_EQ(read.GetAttrib(L"units"), L"inch");
    ASSERT_TRUE(read.FindChildElem());
    EXPECT_EQ(read.GetChildData(), L"Default");
    ASSERT_TRUE(read.FindChildElem());
    EXPECT_EQ(read.GetChildData(), L"a<b>&\"c\"");
    EXPECT_EQ(read.GetChildAttrib(L"note"), L"say \"hi\"\n\t& <go>");

    // Children added after the current child land in order, and an element
    // written as "<a/>" opens to take one.
    ASSERT_TRUE(read.FindElem(L"second"));
    // "second" was written as "<second/>" and is opened up to take the child.
    ASSERT_TRUE(read.AddChildElem(L"c1"));
    ASSERT_TRUE(read.AddChildElem(L"c3"));
    read.ResetChildPos();
    ASSERT_TRUE(read.FindChildElem(L"c1"));
    // c2 goes straight after the current child c1, before c3, and becomes the current child.
    ASSERT_TRUE(read.AddChildElem(L"c2", L"2"));
    EXPECT_EQ(read.GetChildData(), L"2");
    EXPECT_EQ(read.GetTagName(), L"second");
    // Find returns the offset of the match; the document starts with "<model", so a match is above
    // 0.
    EXPECT_TRUE(read.GetDoc().Find(L"<second><c1/><c2>2</c2><c3/></second>") > 0);

    // Names that are not XML names are refused and change nothing.
    const CString before = read.GetDoc();
    // A name starting with a digit, an empty name, a null name and an attribute name with a space
    // are all refused.
    EXPECT_FALSE(read.AddElem(L"1bad"));
    EXPECT_FALSE(read.AddElem(L""));
    EXPECT_FALSE(read.AddChildElem(nullptr));
    EXPECT_FALSE(read.SetAttrib(L"a b", L"x"));
    EXPECT_EQ(read.GetDoc(), before);
    read.ResetPos();
    EXPECT_FALSE(read.AddChildElem(L"orphan")); // no main element
    EXPECT_FALSE(read.SetAttrib(L"x", L"1"));
}

TEST(KorXMLTest, InsertedElementsAreFoundInDocumentOrder)
{
    XmlProbe xml(L"<r><b/></r>");
    // With the third argument true the new element goes before the current one, or first when
    // there is none; the fourth argument picks the child level over the main level.
    ASSERT_TRUE(xml.x_AddElem(L"first", nullptr, true, false)); // before everything at the top
    ASSERT_TRUE(xml.FindElem(L"r"));
    ASSERT_TRUE(xml.x_AddElem(L"a", L"1", true, true)); // first child of r
    ASSERT_TRUE(xml.FindChildElem(L"b"));
    ASSERT_TRUE(xml.x_AddElem(L"ab", nullptr, true, true)); // before b
    ASSERT_TRUE(xml.AddElem(L"last"));
    EXPECT_EQ(xml.GetDoc(), L"<first/><r><a>1</a><ab/><b/></r><last/>");

    std::wstring order;
    xml.ResetPos();
    // Moving to the next main element starts its children afresh, which is why only r lists any
    // children.
    while (xml.FindElem()) {
        order += xml.GetTagName().str() + L"(";
        while (xml.FindChildElem())
            order += xml.GetChildTagName().str() + L" ";
        order += L")";
    }
    EXPECT_EQ(order, L"first()r(a ab b )last()");
    xml.ResetPos();
    ASSERT_TRUE(xml.FindElem(L"r"));
    ASSERT_TRUE(xml.FindChildElem(L"a"));
    EXPECT_EQ(xml.GetChildData(), L"1");
}

TEST(KorXMLTest, DeepNestingNeedsNoStack)
{
    // 200000 levels are enough that parsing and walking must not take a call frame per level.
    const int depth = 200000;
    std::wstring text;
    for (int i = 0; i < depth; ++i)
        text += L"<d>";
    for (int i = 0; i < depth; ++i)
        text += L"</d>";
    KorXML xml(text.c_str());
    ASSERT_EQ(xml.GetError(), L"");
    int levels = 0;
    while (xml.FindElem()) {
        ++levels;
        // Each IntoElem goes down one level, so the next FindElem finds the single d inside.
        xml.IntoElem();
    }
    EXPECT_EQ(levels, depth);
    // Removing the last "</d>" leaves one element unclosed, so the document is refused.
    text.resize(text.size() - 4);
    EXPECT_FALSE(xml.SetDoc(text.c_str()));
}

TEST(KorXMLTest, CopiesAreIndependent)
{
    KorXML first(L"<a><b/></a>");
    ASSERT_TRUE(first.FindElem());
    // The copy is a deep one: adding to it must leave the first document as it was.
    KorXML copy(first);
    ASSERT_TRUE(copy.AddChildElem(L"c"));
    EXPECT_EQ(first.GetDoc(), L"<a><b/></a>");
    EXPECT_EQ(copy.GetDoc(), L"<a><b/><c/></a>");
    // The copy also carries the cursor, so the new element is its current child.
    EXPECT_EQ(copy.GetChildTagName(), L"c");
    first = copy;
    EXPECT_EQ(first.GetChildTagName(), L"c");
    EXPECT_EQ(first.GetDoc(), copy.GetDoc());

    // Array new and delete check that default objects are built and destroyed together, one of
    // them holding a document.
    KorXML* many = new KorXML[3];
    many[1].SetDoc(L"<x/>");
    delete[] many;
}

TEST(KorXMLTest, IndependentParserReadsWhatIsWritten)
{
    // The test is skipped when no Python is there to read the file.
    if (!std::filesystem::exists("/usr/bin/python3"))
        GTEST_SKIP() << "/usr/bin/python3 is needed as the independent XML reader";
    KorXML xml;
    // The text contains "]]>", which may not appear literally in XML character data, along with
    // '&', '<' and characters outside ASCII.
    ASSERT_TRUE(xml.AddElem(L"r\u00e9sum\u00e9", L"caf\u00e9 & \u20ac < 5 ]]> done"));
    // The attribute holds both quote kinds, a carriage return, a newline, a tab and a character
    // beyond the 16-bit range.
    ASSERT_TRUE(xml.SetAttrib(L"q", L"'\"<>&\r\n\t\U0001F600"));
    ASSERT_TRUE(xml.AddChildElem(L"k", L"  spaced  "));
    kortest::ScratchDir dir;
    const auto path = dir.path() / "out.xml";
    // The document is written as UTF-8 so that Python can parse it from disk.
    kortest::WriteFile(path, Utf8::Encode(xml.GetDoc().str()));
    const char* script = "import sys, json, xml.etree.ElementTree as E\n"
                         "r = E.parse(sys.argv[1]).getroot()\n"
                         "print(json.dumps({'tag': r.tag, 'text': r.text, 'q': r.get('q'),"
                         " 'child': r[0].text}))\n";
    // The script prints the root tag, its text, attribute q and the first child's text as JSON.
    const auto result = kortest::RunCommand({"/usr/bin/python3", "-c", script, path.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["tag"], "r\u00e9sum\u00e9");
    EXPECT_EQ(json["text"], "caf\u00e9 & \u20ac < 5 ]]> done");
    EXPECT_EQ(json["q"], "'\"<>&\r\n\t\U0001F600");
    // Leading and trailing spaces in element text must survive.
    EXPECT_EQ(json["child"], "  spaced  ");
}

} // namespace
