// The library as a module: its class-wide state right after load, and the
// utilities of KorIOUtils.
#include <map>
#include <string>

#include "FrontEndScope.h"
#include "CKorIO90App.h"
#include "Kor3DM.h"
#include "KorDEM.h"
#include "KorDXF.h"
#include "KorHPGL.h"
#include "KorIGES.h"
#include "KorIOUtils.h"
#include "KorNC.h"
#include "KorOBJ.h"
#include "KorRP.h"
#include "KorSAT.h"
#include "KorSTL.h"
#include "KorTXT.h"
#include "TestSupport.h"

namespace {

// Reaches the class-wide state of the 3DM processes.
struct Kor3DMProbe : Kor3DM
{
    static bool ProcessesClosed()
    {
        return m_readActive == 0 && m_writeActive == 0 && m_readModel.m_object_table.Count() == 0 &&
               m_writeModel.m_object_table.Count() == 0 && m_writeModel.m_layer_table.Count() == 0;
    }
};

std::map<std::string, CString> ErrorTexts()
{
    return {
        {"Kor3DM", Kor3DM::GetError()},   {"KorDEM", KorDEM::GetError()},   {"KorDXF", KorDXF::GetError()},
        {"KorHPGL", KorHPGL::GetError()}, {"KorIGES", KorIGES::GetError()}, {"KorNC", KorNC::GetError()},
        {"KorOBJ", KorOBJ::GetError()},   {"KorRP", KorRP::GetError()},     {"KorSAT", KorSAT::GetError()},
        {"KorSTL", KorSTL::GetError()},   {"KorTXT", KorTXT::GetError()},
    };
}

// Taken when the test program starts, after the library has loaded and
// before any test has run, so the order of the tests does not matter.
const std::map<std::string, CString> g_errorsAtLoad = ErrorTexts();
const bool g_processesClosedAtLoad = Kor3DMProbe::ProcessesClosed();

TEST(KorIOModule, StateRightAfterLoad)
{
    EXPECT_EQ(11u, g_errorsAtLoad.size());
    for (const auto& [name, text] : g_errorsAtLoad)
        EXPECT_TRUE(text.IsEmpty()) << name << ": " << text.str().size();
    EXPECT_TRUE(g_processesClosedAtLoad);
    // theApp is the application of the library's own module (known by an
    // address in the library's code: the object itself may have been copied
    // into the program when it was linked).
    AFX_MANAGE_STATE(AfxModuleStateOf(reinterpret_cast<const void*>(&KorSTL::GetError)));
    EXPECT_EQ(&theApp, AfxGetApp());
}

TEST(KorIOModule, ErrorTextsAreKeptPerClass)
{
    KorSTL::SetError(L"stl");
    KorOBJ::SetError(L"obj");
    EXPECT_EQ(CString(L"stl"), KorSTL::GetError());
    EXPECT_EQ(CString(L"obj"), KorOBJ::GetError());
    KorSTL::SetError(L"");
    KorOBJ::SetError(L"");
}

TEST(KorIOModule, Contains)
{
    CStringArray list;
    EXPECT_EQ(-1, KorIOUtils::Contains(list, L"a"));
    list.Add(L"Layer");
    list.Add(L"b");
    list.Add(L"Layer");
    EXPECT_EQ(0, KorIOUtils::Contains(list, L"Layer"));
    EXPECT_EQ(1, KorIOUtils::Contains(list, L"b"));
    EXPECT_EQ(-1, KorIOUtils::Contains(list, L"layer"));
    EXPECT_EQ(-1, KorIOUtils::Contains(list, L"Layer "));
}

TEST(KorIOModule, CreateUUIDGivesNewIds)
{
    GUID a{}, b{};
    KorIOUtils::CreateUUID(a);
    KorIOUtils::CreateUUID(b);
    EXPECT_NE(a, GUID_NULL);
    EXPECT_NE(b, GUID_NULL);
    EXPECT_NE(a, b);
}

// The text is formatted with the arguments' own types, and a '%' that
// comes in as an argument is shown as it is.
TEST(KorIOModule, MessageFormatsIntoABox)
{
    QueuedFrontEnd ui;
    const FrontEndScope frontEndScope(ui);
    KorIOUtils::Message(L"%d meshes", 3);
    KorIOUtils::Message(L"%s: %s", CString(L"File"), L"50% done");
    const auto boxes = ui.Record(ShownItem::Kind::MessageBox);
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(CString(L"3 meshes"), boxes[0].text);
    EXPECT_EQ(CString(L"File: 50% done"), boxes[1].text);
    EXPECT_EQ(unsigned(MB_OK), boxes[0].id);
}

} // namespace
