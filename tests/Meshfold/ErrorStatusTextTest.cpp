/*
 * Checks that ErrorStatusText maps each numeric status code to its reference text, or to an empty
 * text when the code has none. The reference table is held as one "|"-separated string and parsed
 * into a map by ReferenceTexts. The first test compares every code from -2 to 434, plus both ends
 * of int, against that map. The second test passes the named enumerators from AcadErrorStatus.h
 * instead of numbers, so the enum values are checked against the texts as well.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <sstream>
#include <string>

#include "AcadErrorStatus.h"
#include "ErrorStatusText.h"

namespace {

// The reference table of status texts as "code text" items separated by
// "|"; codes that are not listed have no text.
const char* const kReference =
    "0 Success|1 Not Yet Implemented|2 Not Applicable|3 Invalid Input|4 Ambiguous Input|"
    "5 Ambiguous Output|6 Out Of Memory|7 Buffer Too Small|8 Invalid Open State|"
    "9 Entity In Inactive Layout|10 Handle Exists|11 Null Handle|12 Broken Handle|13 Unknown Handle|"
    "14 Handle In Use|15 Null Object Pointer|16 Null Object Id|17 Null Block Name|"
    "18 Container Not Empty|20 Null Entity Pointer|21 Illegal Entity Type|22 Key Not Found|"
    "23 Duplicate Key|24 Invalid Index|25 Duplicate Index|26 Already In Db|27 Out Of Disk|"
    "28 Deleted Entry|29 Negative Value Not Allowed|30 Invalid Extents|31 Invalid Ads Name|"
    "32 Invalid Symbol Table Name|33 Invalid Key|34 Wrong Object Type|35 Wrong Database|"
    "36 Object To Be Deleted|37 Invalid Dwg Version|38 Anonymous Entry|39 Illegal Replacement|"
    "40 End Of Object|41 End Of File|42 Is Reading|43 Is Writing|44 Not Open For Read|"
    "45 Not Open For Write|46 Not That Kind Of Class|47 Invalid Block Name|48 Missing Dxf Field|"
    "49 Duplicate Dxf Field|50 Invalid Dxf Code|51 Invalid Res Buf|52 Bad Dxf Sequence|"
    "53 Filer Error|54 Vertex After Face|55 Invalid Face Vertex Index|56 Invalid Mesh Vertex Index|"
    "57 Other Objects Busy|58 Must First Add Block To Db|59 Cannot Nest Block Defs|"
    "60 Dwg Recovered OK|61 Dwg Not Recoverable|62 Dxf Partially Read|63 Dxf Read Aborted|"
    "64 Dxb Partially Read|65 Dwg CRC Does Not Match|66 Dwg Sentinel Does Not Match|"
    "67 Dwg Object Improperly Read|68 No Input Filer|69 Dwg Needs A Full Save|70 Dxb Read Aborted|"
    "71 File Locked By ACAD|72 File Access Err|73 File System Err|74 File Internal Err|"
    "75 File Too Many Open|76 File Not Found|77 Dwk Lock File Found|80 Was Erased|"
    "81 Permanently Erased|82 Was Open For Read|83 Was Open For Write|84 Was Open For Undo|"
    "85 Was Notifying|86 Was Open For Notify|87 On Locked Layer|88 Must Open Thru Owner|"
    "89 Subentities Still Open|90 At Max Readers|91 Is Write Protected|92 Is XRef Object|"
    "93 Not An Entity|94 Had Multiple Readers|95 Duplicate Record Name|96 XRef Dependent|"
    "97 Self Reference|98 Missing Symbol Table|99 Missing Symbol Table Rec|"
    "100 Was Not Open For Write|101 Close Was Notifying|102 Close Modify Aborted|"
    "103 Close Partial Failure|104 Close Fail Object Damaged|105 Cannot Be Erased By Caller|"
    "106 Cannot Be Resurrected|110 Insert After|120 Fixed All Errors|122 Left Errors Unfixed|"
    "123 Unrecoverable Errors|124 No Database|125 Xdata Size Exceeded|126 Regapp Id Not Found|"
    "127 Repeat Entity|128 Record Not In Table|129 Iterator Done|130 Null Iterator|131 Not In Block|"
    "132 Owner Not In Database|133 Owner Not Open For Read|134 Owner Not Open For Write|"
    "135 Explode Before Transform|136 Cannot Scale Non Uniformly|137 Not In Database|"
    "138 Not Current Database|139 Is An Entity|140 Cannot Change Active Viewport|"
    "141 Not In Paperspace|142 Command Was In Progress|150 General Modeling Failure|151 Out Of Range|"
    "152 Non Coplanar Geometry|153 Degenerate Geometry|154 Invalid Axis|155 Point Not On Entity|"
    "156 Singular Point|157 Invalid Offset|158 Non Planar Entity|159 Cannot Explode Entity|"
    "160 String Too Long|161 Invalid Sym Table Flag|162 Undefined Line Type|163 Invalid Text Style|"
    "164 Too Few Line Type Elements|165 Too Many Line Type Elements|166 Excessive Item Count|"
    "167 Ignored Linetype Redef|168 Bad UCS|169 Bad Paperspace View|170 Some Input Data Left Unread|"
    "171 No Internal Space|172 Invalid Dim Style|173 Invalid Layer|180 User Break|"
    "190 Dwg Needs Recovery|191 Delete Entity|192 Invalid Fix|193 FSM Error|200 Bad Layer Name|"
    "201 Layer Group Code Missing|202 Bad Color Index|203 Bad Linetype Name|204 Bad Linetype Scale|"
    "205 Bad Visibility Value|206 Proper Class Separator Expected|207 Bad Line Weight Value|"
    "210 Pager Error|211 Out Of Pager Memory|212 Pager Write Error|213 Was Not Forwarding|"
    "220 Invalid Id Map|221 Invalid Owner Object|222 Owner Not Set|230 Wrong Subentity Type|"
    "231 Too Many Vertices|232 Too Few Vertices|250 No Active Transactions|251 Not Top Transaction|"
    "252 Transaction Open While Command Ended|253 In Process Of Committing|254 Not Newly Created|"
    "255 Long Trans Reference Error|256 No Work Set|260 Already In Group|261 Not In Group|"
    "290 Invalid REFIID|291 Invalid Normal|292 Invalid Style|300 Cannot Restore From Acis File|"
    "301 Make Me Proxy|302 NLS File Not Available|303 Not Allowed For This Proxy|"
    "310 Not Supported In Dwg Api|311 Poly Width Lost|312 Null Extents|313 Explode Again|"
    "314 Bad Dwg Header|320 Lock Violation|321 Lock Conflict|322 Database Objects Open|"
    "323 Lock Change In Progress|325 Vetoed|330 No Document|331 Not From This Document|"
    "332 LISP Active|333 Target Doc Not Quiescent|334 Document Switch Disabled|335 Invalid Context|"
    "337 Create Failed|338 Create Invalid Name|340 Set Failed|342 Del Does Not Exist|"
    "343 Del Is Model Space|344 Del Last Layout|345 Del Unable To Set Current|346 Del Unable To Find|"
    "348 Rename Does Not Exist|349 Rename Is Model Space|350 Rename Invalid Layout Name|"
    "351 Rename Layout Already Exists|352 Rename Invalid Name|354 Copy Does Not Exist|"
    "355 Copy Is Model Space|356 Copy Failed|357 Copy Invalid Name|358 Copy Name Exists|"
    "359 Profile Does Not Exist|360 Invalid File Extension|361 Invalid Profile Name|362 File Exists|"
    "363 Profile Is In Use|364 Cant Open File|365 No File Name|366 Registry Access Error|"
    "367 Registry Create Error|368 Bad Dxf File|369 Unknown Dxf File Format|370 Missing Dxf Section|"
    "371 Invalid Dxf Section Name|372 Not Dxf Header Group Code|373 Undefined Dxf Group Code|"
    "374 Not Initialized Yet|375 Invalid Dxf 2d Point|376 Invalid Dxf 3d Point|"
    "378 Badly Nested App Data|379 Incomplete Block Definition|380 Incomplete Complex Object|"
    "381 Block Def In Entity Section|382 No Block Begin|383 Duplicate Layer Name|"
    "384 Bad Plot Style Name|385 Duplicate Block Name|386 Bad Plot Style Type|"
    "387 Bad Plot Style Name Handle|388 Undefine Shape Name|389 Duplicate Block Definition|"
    "390 Missing Block Name|391 Binary Data Size Exceeded|392 Object Is Referenced|"
    "393 No Thumbnail Bitmap|394 Guid No Address|395 Must Be 0 To 2|396 Must Be 0 To 3|"
    "397 Must Be 0 To 4|398 Must Be 0 To 5|399 Must Be 0 To 8|400 Must Be 1 To 8|401 Must Be 1 To 15|"
    "402 Must Be Positive|403 Must Be Non Negative|404 Must Be Non Zero|405 Must Be 1 To 6|"
    "406 No Plot Style Translation Table|407 Plot Style In Color Dependent Mode|408 Max Layouts|"
    "409 No Class Id|410 Undo Operation Not Available|411 Undo No Group Begin|420 Hatch Too Dense|"
    "430 Open File Cancelled|431 Not Handled|432 Make Me Proxy And Resurrect|";

// Builds the map from kReference by splitting it on '|' and then splitting each item at its first
// blank. For example, "3 Invalid Input" has its blank at index 1, giving key 3 and text "Invalid
// Input". The text is widened one char at a time into a std::wstring, which keeps the plain ASCII
// letters of the table unchanged. A code that appeared twice would overwrite its earlier text and
// leave the map one entry short.
std::map<int, std::wstring> ReferenceTexts()
{
    std::map<int, std::wstring> texts;
    std::istringstream items(kReference);
    // The table ends with a "|", but getline fails once nothing is left after the last separator,
    // so no empty item ever reaches stoi.
    for (std::string item; std::getline(items, item, '|');) {
        const size_t blank = item.find(' ');
        // Everything after the first blank is the text, so texts that contain blanks or digits,
        // such as "Must Be 0 To 2", stay whole.
        texts[std::stoi(item.substr(0, blank))] = std::wstring(item.begin() + blank + 1, item.end());
    }
    return texts;
}

TEST(ErrorStatusTextTest, EveryCodeGivesItsReferenceTextOrNothing)
{
    const std::map<int, std::wstring> reference = ReferenceTexts();
    // Pins the parsed table at 280 distinct codes, so a duplicated code or a lost separator fails
    // here rather than as scattered mismatches in the loop.
    ASSERT_EQ(reference.size(), 280u);
    // The range runs two codes past the lowest and highest listed codes (0 and 432). This means
    // negative codes, numbers above the table and gaps inside it (such as 19, 78 and 79) must all
    // come back empty.
    for (int code = -2; code <= 434; ++code) {
        const auto found = reference.find(code);
        // Unlisted codes expect the empty string, not a placeholder text.
        const std::wstring expected = found == reference.end() ? L"" : found->second;
        // The code is streamed into the failure message so that a mismatch names which code
        // failed.
        EXPECT_EQ(ErrorStatusText(code).str(), expected) << "code " << code;
    }
    // The extremes of int check that codes far outside the table, not only its neighbours, yield
    // no text.
    EXPECT_TRUE(ErrorStatusText(INT_MIN).IsEmpty());
    EXPECT_TRUE(ErrorStatusText(INT_MAX).IsEmpty());
}

// Going through the enumerators catches an enum value that no longer matches its text, which the
// numeric test alone would miss. The samples include names with digits in them and
// eMakeMeProxyAndResurrect, the highest listed code.
TEST(ErrorStatusTextTest, TheHostsStatusNamesMatchTheirTexts)
{
    EXPECT_EQ(ErrorStatusText(Acad::eOk).str(), L"Success");
    EXPECT_EQ(ErrorStatusText(Acad::eNullObjectId).str(), L"Null Object Id");
    EXPECT_EQ(ErrorStatusText(Acad::eInvalidFaceVertexIndex).str(), L"Invalid Face Vertex Index");
    EXPECT_EQ(ErrorStatusText(Acad::eInvalidMeshVertexIndex).str(), L"Invalid Mesh Vertex Index");
    EXPECT_EQ(ErrorStatusText(Acad::eInvalidDxf2dPoint).str(), L"Invalid Dxf 2d Point");
    EXPECT_EQ(ErrorStatusText(Acad::eMustBe0To2).str(), L"Must Be 0 To 2");
    EXPECT_EQ(ErrorStatusText(Acad::eMakeMeProxyAndResurrect).str(), L"Make Me Proxy And Resurrect");
}

} // namespace
