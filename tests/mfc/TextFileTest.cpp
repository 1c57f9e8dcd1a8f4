/*
 * Checks the wide stdio layer of _wfopen, fgetws, fgetwc, fwprintf, fputws and _wunlink. In "t"
 * modes CRLF becomes LF on reading and LF is written as is. Bytes decode as UTF-8, and any byte
 * that is not part of a valid sequence reads as the Latin-1 character of the same value. The
 * Pieces helper collects what a loop of fgetws returns with a given buffer size. Other checks
 * cover buffer bounds at stream-buffer edges, the feof read loop, ftell between reads, binary
 * mode, invalid arguments and sticky write errors.
 */
#include "CStringPrinter.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <vector>

namespace {

CString Wide(const std::filesystem::path& path)
{
    // Builds the CString from the path's narrow char string.
    return CString(path.c_str());
}

// Every piece fgetws gives for a file, with a buffer of count characters.
std::vector<std::wstring> Pieces(const CString& path, int count)
{
    // An open failure returns no pieces, the same result as an empty file.
    std::vector<std::wstring> pieces;
    FILE* file = _wfopen(path, L"rt");
    if (!file)
        return pieces;
    // fgetws stores at most count - 1 characters plus the terminator, so each piece holds fewer
    // than count characters.
    std::vector<wchar_t> buffer(static_cast<size_t>(count));
    while (fgetws(buffer.data(), count, file))
        pieces.emplace_back(buffer.data());
    EXPECT_FALSE(ferror(file));
    fclose(file);
    return pieces;
}

TEST(TextFile, ReadsAsWindowsTextMode)
{
    kortest::ScratchDir dir;
    // A lone CR is kept, invalid or cut UTF-8 bytes read as Latin-1 one by one with the line kept,
    // and a four-byte sequence becomes a single character.
    struct Case
    {
        std::string bytes;
        std::vector<std::wstring> expected;
    } cases[] = {
        {"solid a\nfacet\n", {L"solid a\n", L"facet\n"}},
        {"PU\r\nPD\r\n", {L"PU\n", L"PD\n"}},
        {"no end", {L"no end"}},
        {"lone\rcr\r", {L"lone\rcr\r"}},
        {"", {}},
        {"\r\n", {L"\n"}},
        {"caf\xc3\xa9\n", {L"caf\u00e9\n"}},
        {"caf\xe9 \xff\x80\n", {L"caf\u00e9 \u00ff\u0080\n"}}, // not UTF-8: Latin-1, line kept
        {"\xe2\x82\n", {L"\u00e2\u0082\n"}},                   // a cut sequence
        {"\xf0\x9f\x98\x80!", {L"\U0001F600!"}},
    };
    for (const auto& c : cases) {
        kortest::WriteFile(dir / "in.txt", c.bytes);
        EXPECT_EQ(Pieces(Wide(dir / "in.txt"), 256), c.expected) << c.bytes;
    }
}

TEST(TextFile, CrLfSplitAcrossTheStreamBufferStillJoins)
{
    kortest::ScratchDir dir;
    // Lines of every length around the internal buffer sizes.
    std::string bytes;
    std::vector<std::wstring> expected;
    // Line lengths run from 0 to 96. Every third line ends in a lone 0xe9 byte and the rest end in
    // the two-byte UTF-8 é. The file grows past 200000 bytes, so CR/LF pairs and split UTF-8
    // sequences fall on every buffer edge.
    for (int i = 0; bytes.size() < 200000; ++i) {
        std::string line(static_cast<size_t>(i % 97), static_cast<char>('a' + i % 26));
        line += (i % 3 == 0) ? "\xe9" : "\xc3\xa9";
        bytes += line + "\r\n";
        // Drops the one or two é bytes and appends U+00E9; the ASCII letters widen one for one.
        std::wstring wide(line.begin(), line.end() - ((i % 3 == 0) ? 1 : 2));
        wide += L'\u00e9';
        expected.push_back(wide + L"\n");
    }
    kortest::WriteFile(dir / "big.txt", bytes);
    EXPECT_EQ(Pieces(Wide(dir / "big.txt"), 256), expected);
}

TEST(TextFile, FgetwsSplitsLongLinesAndLeavesTheBufferAtEnd)
{
    kortest::ScratchDir dir;
    kortest::WriteFile(dir / "in.txt", "abcdefg\nxy\n");
    // A buffer of 4 gives at most 3 characters per piece, so "abcdefg\n" splits into abc, def and
    // g\n.
    EXPECT_EQ(Pieces(Wide(dir / "in.txt"), 4), (std::vector<std::wstring>{L"abc", L"def", L"g\n", L"xy\n"}));

    FILE* file = _wfopen(Wide(dir / "in.txt"), L"r");
    ASSERT_NE(file, nullptr);
    wchar_t buffer[64];
    int rows = 0;
    // The loop shape of the line readers: clear, read, count.
    while (!feof(file)) {
        wcscpy(buffer, L"kept");
        if (!fgetws(buffer, 64, file)) {
            EXPECT_STREQ(buffer, L"kept");
            break;
        }
        ++rows;
    }
    EXPECT_EQ(rows, 2);
    rewind(file);
    EXPECT_EQ(fgetwc(file), static_cast<wint_t>(L'a'));
    // Asking where reading stands loses nothing.
    EXPECT_EQ(ftell(file), 1);
    EXPECT_EQ(fgetwc(file), static_cast<wint_t>(L'b'));
    fclose(file);
}

TEST(TextFile, WritesUtf8WithLineFeedsAndRoundTripsNonAsciiNames)
{
    kortest::ScratchDir dir;
    CString path = Wide(dir.path()) + L"/Teil \u00fc\u00df \u6a21\u578b.obj";
    FILE* out = _wfopen(path, L"wt");
    ASSERT_NE(out, nullptr);
    // %s takes a wide string here, and 1e-7 prints as 0.000000. The count is 37 characters: 7 for
    // "g Grün\n" and 30 for the v line.
    EXPECT_EQ(fwprintf(out, L"g %s\nv %f %f %f\n", CString(L"Gr\u00fcn"), 0.1, -2.0, 1e-7), 37);
    EXPECT_EQ(fputws(L"# \u00e9 end\n", out), 0);
    fputwc(L'x', out);
    EXPECT_EQ(fclose(out), 0);

    std::string bytes = kortest::ReadFile(Utf8::Encode(path.str()));
    // Written as UTF-8, so ü and é take two bytes each, and every line feed stays a single byte in
    // "wt".
    EXPECT_EQ(bytes, "g Gr\xc3\xbcn\nv 0.100000 -2.000000 0.000000\n# \xc3\xa9 end\nx");
    EXPECT_EQ(Pieces(path, 256),
              (std::vector<std::wstring>{L"g Gr\u00fcn\n", L"v 0.100000 -2.000000 0.000000\n",
                                         L"# \u00e9 end\n", L"x"}));
    EXPECT_EQ(_wunlink(path), 0);
    EXPECT_EQ(_wfopen(path, L"r"), nullptr);
}

TEST(TextFile, BinaryModeKeepsEveryByte)
{
    kortest::ScratchDir dir;
    CString path = Wide(dir / "b.stl");
    // The length is needed because the bytes hold a NUL; without it the string would stop at
    // "a\r\nb".
    std::string bytes("a\r\nb\0\xff\r", 8);
    FILE* out = _wfopen(path, L"wb");
    ASSERT_NE(out, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), out);
    fclose(out);
    FILE* in = _wfopen(path, L"rb");
    ASSERT_NE(in, nullptr);
    char back[16];
    // Asking for 16 bytes returns exactly the 8 written, so binary mode neither adds nor drops
    // any.
    EXPECT_EQ(fread(back, 1, sizeof back, in), bytes.size());
    EXPECT_EQ(std::string(back, bytes.size()), bytes);
    fclose(in);
}

TEST(TextFile, WideReadingOfABinaryStreamTakesInvalidBytesAsLatin1)
{
    kortest::ScratchDir dir;
    // In "rb" mode the CR is kept, while the cut sequences read byte by byte as Latin-1 and the
    // valid é still decodes.
    kortest::WriteFile(dir / "b.txt", "\xe2\x82x\xf0\x9f\x98!\xc3\xa9\r\n");
    FILE* file = _wfopen(CString((dir / "b.txt").c_str()), L"rb");
    ASSERT_NE(file, nullptr);
    wchar_t line[32];
    ASSERT_NE(fgetws(line, 32, file), nullptr);
    EXPECT_STREQ(line, L"\u00e2\u0082x\u00f0\u009f\u0098!\u00e9\r\n");
    fclose(file);
}

TEST(TextFile, PiecesNeverOverrunTheBufferAtStreamBufferEdges)
{
    kortest::ScratchDir dir;
    std::string line(20000, 'x');
    kortest::WriteFile(dir / "long.txt", line + "\n" + line + "\r\n");
    for (const wchar_t* mode : {L"rb", L"rt"})
        for (int count : {4095, 4096, 4097, 8191, 8192, 8193}) {
            FILE* file = _wfopen(CString((dir / "long.txt").c_str()), mode);
            ASSERT_NE(file, nullptr);
            size_t total = 0;
            // One '#' past the count positions acts as a guard that any overrun would overwrite.
            std::vector<wchar_t> buffer(static_cast<size_t>(count) + 1, L'#');
            while (fgetws(buffer.data(), count, file)) {
                size_t length = wcslen(buffer.data());
                ASSERT_LT(length, static_cast<size_t>(count)) << count;
                ASSERT_EQ(buffer[static_cast<size_t>(count)], L'#') << count;
                total += length;
            }
            // Two 20000-character lines with their ends: "rt" gives 40002 characters, and "rb"
            // keeps the CR of the CRLF, giving 40003.
            EXPECT_EQ(total, 40002u + (mode[1] == L'b')) << count;
            fclose(file);
        }
}

TEST(TextFile, BadModesAndPathsFail)
{
    // Missing paths, folders in either mode, null arguments and the unknown mode "q" all fail and
    // return null instead of crashing.
    EXPECT_EQ(_wfopen(L"/nonexistent/folder/x.txt", L"r"), nullptr);
    EXPECT_EQ(_wfopen(L"/tmp", L"rt"), nullptr);
    EXPECT_EQ(_wfopen(L"/tmp", L"rb"), nullptr);
    EXPECT_EQ(_wfopen(nullptr, L"r"), nullptr);
    EXPECT_EQ(_wfopen(L"x", L"q"), nullptr);
    EXPECT_EQ(_wfopen(L"x", nullptr), nullptr);
    wchar_t buffer[4];
    EXPECT_EQ(fgetws(buffer, 4, nullptr), nullptr);
    EXPECT_EQ(fwprintf(nullptr, L"x"), -1);
}

TEST(TextFile, WriteErrorsStickInTheStream)
{
    FILE* full = _wfopen(L"/dev/full", L"wt");
    if (!full)
        GTEST_SKIP() << "/dev/full is not available";
    std::string line(8192, 'x');
    // Four lines of 8193 characters each are more than the stdio buffer holds, so writes reach
    // /dev/full and fail. %S takes a narrow string here. ferror stays set after the flush.
    for (int i = 0; i < 4; ++i)
        fwprintf(full, L"%S\n", line.c_str());
    fflush(full);
    EXPECT_TRUE(ferror(full));
    fclose(full);
}

} // namespace
