/*
 * Builds OBJ and MTL text in a string in memory and writes it to the file with fwrite when Flush
 * runs. Vertices and Faces flush once the buffer reaches 1 MiB, and the destructor flushes
 * whatever is left, so text reaches the file in large blocks or when the writer ends. Numbers are
 * formatted with std::to_chars, whatever the locale.
 */
#include "ObjWriter.h"

#include <charconv>

namespace {

constexpr size_t kFlushSize = 1 << 20;

} // namespace

ObjWriter::ObjWriter(FILE* file) : m_file(file)
{
    // The reserve covers the flush size plus room for the line that crosses it.
    m_buffer.reserve(kFlushSize + 256);
}

void ObjWriter::Header(std::string_view kind)
{
    m_buffer += "## Wavefront ";
    m_buffer += kind;
    m_buffer += " file\n## Created by Orvane Geometry Library\n\n";
}

void ObjWriter::Line(std::string_view text)
{
    m_buffer += text;
    m_buffer += '\n';
}

void ObjWriter::Line(std::string_view keyword, const CString& text)
{
    m_buffer += keyword;
    Utf8::Append(m_buffer, text.str());
    m_buffer += '\n';
}

void ObjWriter::Line(std::string_view keyword, int number)
{
    m_buffer += keyword;
    Number(number);
    m_buffer += '\n';
}

void ObjWriter::Line(std::string_view keyword, std::initializer_list<double> reals)
{
    m_buffer += keyword;
    for (const double value : reals) {
        m_buffer += ' ';
        Real(value);
    }
    m_buffer += '\n';
}

void ObjWriter::Real(double value)
{
    char text[400]; // the widest double in fixed notation
    // Six decimals in fixed notation, so 1.5 is written as 1.500000 and 1e20 is written with all
    // its integer digits.
    m_buffer.append(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6).ptr);
}

void ObjWriter::Number(long long value)
{
    // 24 characters hold any long long, whose longest form is 20 characters including the sign.
    char text[24];
    m_buffer.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void ObjWriter::Vertices(const ON_Mesh& mesh)
{
    const ON_3fPoint* v = mesh.m_V.Array();
    for (int i = 0; i < mesh.m_V.Count(); ++i) {
        Line("v", {double(v[i].x), double(v[i].y), double(v[i].z)});
        if (m_buffer.size() >= kFlushSize)
            Flush();
    }
}

void ObjWriter::Faces(const ON_Mesh& mesh, int firstVertex)
{
    const int vertexCount = mesh.m_V.Count();
    const ON_MeshFace* faces = mesh.m_F.Array();
    for (int i = 0; i < mesh.m_F.Count(); ++i) {
        const ON_MeshFace& face = faces[i];
        const int corners = face.IsTriangle() ? 3 : 4;
        bool inside = true;
        for (int c = 0; c < corners; ++c)
            inside = inside && face.vi[c] >= 0 && face.vi[c] < vertexCount;
        if (!inside)
            continue;
        m_buffer += 'f';
        for (int c = 0; c < corners; ++c) {
            m_buffer += ' ';
            // The sum is taken in long long so that the index plus the offset cannot overflow int.
            Number(1LL + firstVertex + face.vi[c]);
        }
        m_buffer += '\n';
        if (m_buffer.size() >= kFlushSize)
            Flush();
    }
}

void ObjWriter::Flush()
{
    if (!m_buffer.empty())
        fwrite(m_buffer.data(), 1, m_buffer.size(), m_file);
    // The buffer is emptied after each write, so the destructor's Flush writes only what is still
    // left.
    m_buffer.clear();
}
