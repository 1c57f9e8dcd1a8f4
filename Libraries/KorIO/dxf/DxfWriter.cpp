/*
 * Each group's code and value are appended as text lines to a string buffer, which reaches the
 * file only through Flush. Flush runs from the destructor and from a real-valued group once the
 * buffer holds a mebibyte. The layer set by SetLayer stays in use for every Head until it is set
 * again.
 */
#include "DxfWriter.h"

#include <charconv>

#include "Utf8.h"

namespace {

// The buffer size that triggers a flush is 1 << 20 = 1,048,576 bytes. Only the double overload
// checks it, so text and integer groups can run past it until the next real.
constexpr size_t kFlushSize = 1 << 20;

} // namespace

DxfWriter::DxfWriter(FILE* file) : m_file(file)
{
    m_buffer.reserve(4096);
}

void DxfWriter::SetLayer(const CString& layer)
{
    // Kept UTF-8 encoded so that Head writes the layer name as plain bytes.
    m_layer = Utf8::Encode(layer.GetString());
}

void DxfWriter::Line(std::string_view text)
{
    m_buffer += text;
    m_buffer += '\n';
}

void DxfWriter::Code(int code)
{
    char text[16];
    const char* end = std::to_chars(text, text + sizeof text, code).ptr;
    const size_t length = size_t(end - text);
    // Short codes are padded on the left to three characters: 8 becomes "  8" and 62 becomes "
    // 62", while 210 is written as it is.
    if (length < 3)
        m_buffer.append(3 - length, ' ');
    m_buffer.append(text, length);
    m_buffer += '\n';
}

void DxfWriter::Group(int code, std::string_view value)
{
    Code(code);
    Line(value);
}

void DxfWriter::Group(int code, int value)
{
    char text[16];
    Group(code, std::string_view(text, std::to_chars(text, text + sizeof text, value).ptr));
}

void DxfWriter::Group(int code, double value)
{
    // Fixed notation with six decimals rounds exactly as "%f" does; the
    // longest double takes 309 digits before the point.
    char text[340];
    const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6).ptr;
    Group(code, std::string_view(text, size_t(end - text)));
    if (m_buffer.size() >= kFlushSize)
        Flush();
}

void DxfWriter::Point(int code, const ON_3dPoint& p)
{
    Group(code, p.x);
    Group(code + 10, p.y);
    Group(code + 20, p.z);
}

void DxfWriter::Head(std::string_view entity, int color)
{
    Group(0, entity);
    Group(8, m_layer);
    Group(62, color);
}

void DxfWriter::SeqEnd()
{
    Group(0, "SEQEND");
    Group(8, "0");
}

void DxfWriter::Flush()
{
    // An empty buffer writes nothing, so the extra Flush from the destructor after PutSectionEnd
    // costs no call.
    if (!m_buffer.empty())
        fwrite(m_buffer.data(), 1, m_buffer.size(), m_file);
    m_buffer.clear();
}
