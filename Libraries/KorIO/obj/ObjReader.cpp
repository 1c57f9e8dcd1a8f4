/*
 * Carries out the two passes over line pieces taken from TextPieceReader. Both readers fill
 * m_vertices in the first pass, rewind, and in the second pass use only the face lines whose
 * corners Corners accepts. ReadMesh builds faces that index the shared vertex list; ReadGroups
 * passes corner points into one mesh per group. A stream error in either pass, or a failed rewind,
 * returns false before the caller's mesh or array is touched.
 */
#include "ObjReader.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "KorMesh.h"
#include "ObjLine.h"
#include "TextPieceReader.h"

namespace {

constexpr size_t kLineBuffer = 255;

// Names are decoded from UTF-8 bytes to wide text, so the same bytes give the same key in both
// passes.
std::wstring GroupName(std::string_view bytes)
{
    return Utf8::Decode(bytes);
}

} // namespace

template <class Visit> bool ObjReader::ForEachPiece(Visit visit)
{
    TextPieceReader reader(m_file, kLineBuffer);
    std::string_view piece;
    while (reader.Next(piece)) {
        // A piece such as "v 1 2" followed by a NUL and "9" is read as "v 1 2".
        if (const void* nul = std::memchr(piece.data(), '\0', piece.size()))
            piece = piece.substr(0, size_t(static_cast<const char*>(nul) - piece.data()));
        visit(piece);
    }
    // Reaching the end of the file does not fail a pass; only a stream error does.
    return !ferror(m_file);
}

bool ObjReader::Rewind()
{
    // fseek also clears the end-of-file state left by the first pass, so the second pass reads
    // from the start.
    return fseek(m_file, 0, SEEK_SET) == 0;
}

bool ObjReader::Corners(std::string_view line, int numbers[4]) const
{
    // The count is capped at INT_MAX so the int bound given to CornerNumbers cannot wrap. Because
    // the first pass collects every vertex, a face may name a vertex that appears below it.
    const int count = m_vertices.size() > size_t(INT_MAX) ? INT_MAX : int(m_vertices.size());
    return ObjLine::CornerNumbers(line, count, numbers);
}

bool ObjReader::ReadMesh(FILE* file, ON_Mesh& mesh)
{
    ObjReader reader(file);
    // Every face line is counted, accepted or not, up to INT_MAX; the count only sizes the face
    // capacity of the mesh.
    int faceLines = 0;
    const bool firstPass = reader.ForEachPiece([&](std::string_view line) {
        const ObjLine::Kind kind = ObjLine::Classify(line);
        if (kind == ObjLine::Kind::Vertex)
            reader.m_vertices.push_back(ObjLine::VertexPoint(line));
        else if (kind == ObjLine::Kind::Face && faceLines < INT_MAX)
            ++faceLines;
    });
    if (!firstPass || !reader.Rewind())
        return false;

    const std::vector<ON_3dPoint>& vertices = reader.m_vertices;
    ON_Mesh built(faceLines, int(std::min<size_t>(vertices.size(), INT_MAX)), false, false);
    for (size_t i = 0; i < vertices.size(); ++i)
        built.SetVertex(int(i), vertices[i]);
    const bool secondPass = reader.ForEachPiece([&](std::string_view line) {
        int n[4];
        if (ObjLine::Classify(line) != ObjLine::Kind::Face || !reader.Corners(line, n))
            return;
        // Faces are appended at FaceCount, so refused lines leave no gaps. The file's 1-based
        // numbers become 0-based, so "f 1 2 3" uses vertices 0, 1 and 2.
        const int face = built.FaceCount();
        if (n[3] < 0)
            built.SetTriangle(face, n[0] - 1, n[1] - 1, n[2] - 1);
        else
            built.SetQuad(face, n[0] - 1, n[1] - 1, n[2] - 1, n[3] - 1);
    });
    if (!secondPass)
        return false;
    built.Compact();
    mesh = std::move(built);
    return true;
}

bool ObjReader::ReadGroups(FILE* file, ON_ClassArray<ON_Mesh>& meshes)
{
    ObjReader reader(file);
    std::vector<std::wstring> groups;
    // groupIndex maps each name to its place in groups, so the first appearance of a name fixes
    // its order and a repeated name is not added again.
    std::unordered_map<std::wstring, int> groupIndex;
    const bool firstPass = reader.ForEachPiece([&](std::string_view line) {
        const ObjLine::Kind kind = ObjLine::Classify(line);
        if (kind == ObjLine::Kind::Vertex) {
            reader.m_vertices.push_back(ObjLine::VertexPoint(line));
        } else if (kind == ObjLine::Kind::Group) {
            ObjLine::GroupNames(line, [&](std::string_view word) {
                std::wstring name = GroupName(word);
                if (groupIndex.emplace(name, int(groups.size())).second)
                    groups.push_back(std::move(name));
            });
        }
    });
    if (!firstPass || !reader.Rewind())
        return false;

    std::vector<ON_Mesh> groupMeshes(groups.size());
    ON_Mesh ungrouped;
    std::vector<int> current; // the groups of the latest group line, repeats kept
    const std::vector<ON_3dPoint>& v = reader.m_vertices;
    const bool secondPass = reader.ForEachPiece([&](std::string_view line) {
        const ObjLine::Kind kind = ObjLine::Classify(line);
        // Each group line replaces the current groups. A name given twice on one line, as in "g a
        // a", adds each later face to that group twice.
        if (kind == ObjLine::Kind::Group) {
            current.clear();
            // A name the first pass did not see (the file changed) is passed over.
            ObjLine::GroupNames(line, [&](std::string_view word) {
                if (const auto found = groupIndex.find(GroupName(word)); found != groupIndex.end())
                    current.push_back(found->second);
            });
            return;
        }
        int n[4];
        if (kind != ObjLine::Kind::Face || !reader.Corners(line, n))
            return;
        // Each face is passed to KorMesh by its corner points, looked up from the 1-based numbers
        // that Corners accepted.
        const auto add = [&](ON_Mesh& mesh) {
            if (n[3] < 0)
                KorMesh::AddTriangle(mesh, v[n[0] - 1], v[n[1] - 1], v[n[2] - 1]);
            else
                KorMesh::AddQuad(mesh, v[n[0] - 1], v[n[1] - 1], v[n[2] - 1], v[n[3] - 1]);
        };
        // A face goes to the ungrouped mesh when no group line has come before it, or when the
        // latest group line named no known group, as a bare "g " line does.
        if (current.empty())
            add(ungrouped);
        for (const int group : current)
            add(groupMeshes[size_t(group)]);
    });
    if (!secondPass)
        return false;

    // The group meshes keep the order in which their names first appeared. Because meshes that are
    // not valid are dropped, a position in meshes need not match a position in groups.
    meshes.Empty();
    for (ON_Mesh& mesh : groupMeshes) {
        mesh.Compact();
        if (mesh.IsValid())
            meshes.AppendNew() = std::move(mesh);
    }
    if (ungrouped.IsValid())
        meshes.AppendNew() = std::move(ungrouped);
    return true;
}
