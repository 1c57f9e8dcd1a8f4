// Reads arbitrary bytes as a point file in every column layout, with the
// dialog's delimiters and with the input's last byte as one more, writes
// what was read, and opens the "Point File" dialog on it (both previews).
#include <cstdint>

#include "../common/MemoryFile.h"

#include "KorTXT.h"

namespace {

QueuedFrontEnd& Ui()
{
    static QueuedFrontEnd ui;
    static const bool installed = (FrontEnd::Install(&ui), true);
    (void)installed;
    return ui;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CString path = fuzz::MemoryFile(data, size);
    if (path.IsEmpty())
        return 0;

    CString delimiters(L",; \t");
    if (size > 0 && data[size - 1] != 0)
        delimiters += wchar_t(data[size - 1]);
    ON_ClassArray<Kor3dPoint> points;
    ON_3dPointArray plain;
    for (int format = -1; format <= 8; ++format) {
        KorTXT::Read(path, format, delimiters, &points);
        for (int i = 0; i < points.Count(); ++i)
            plain.Append(points[i].m_point);
    }
    KorTXT::Write(plain, L"/dev/null", L", ");

    QueuedFrontEnd& ui = Ui();
    ui.Clear();
    ui.Queue({L"9003=7", L"Other", L"9009=|", L"OK"});
    KorTXT::Read(points, path, nullptr);
    return 0;
}
