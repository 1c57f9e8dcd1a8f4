/*
 * Writes meshes as a SAT text file of planar bodies, one body per mesh, whose records are
 * formatted into a KorBodyStrings. BodyLayout fixes every record number before any record is
 * formatted. PlanarFaces gathers each face's numbers, corners and plane, SetCoedgePartners pairs
 * the coedges of neighbouring faces through EdgeFaces, and the Append functions then emit the
 * records kind by kind. WriteSATFile writes the header, every body record, the remaining records
 * of each body and the end mark, so each record's number equals its position after the header.
 * Failures return 0 with the reason in m_error.
 */
#include "KorSAT.h"
#include "mfc.h"

#include <ctime>
#include <string>
#include <vector>

#include "KorMesh.h"
#include "KorProgress.h"
#include "FiniteCoordinates.h"
#include "OutputFile.h"
#include "SatRecord.h"
#include "Utf8.h"

namespace {

const wchar_t kWriteError[] = L"Unable to write to file";
// Terminates the data and is written after the last record.
const char kEndMark[] = "End-of-ACIS-data";

// The corners of a face as topology vertices with repeats next to each
// other merged; empty when the face names a missing vertex, or when the
// corners left are not three or four distinct points (the face has no area
// and no loop of distinct edges).
std::vector<int> DistinctCorners(const ON_MeshFace& face, const ON_Mesh& mesh)
{
    if (!face.IndicesInRange(mesh.VertexCount()))
        return {};
    const ON_SimpleArray<int>& topvi = mesh.Topology().m_topvi;
    std::vector<int> corners;
    for (int k = 0; k < (face.IsQuad() ? 4 : 3); ++k) {
        // Corner k is kept only when its topology vertex differs from the last one kept, so mesh
        // vertices sharing a topology vertex count once. For example, a quad on topology vertices
        // 7,7,8,9 keeps corners 0, 2 and 3.
        if (corners.empty() || topvi[face.vi[corners.back()]] != topvi[face.vi[k]])
            corners.push_back(k);
    }
    // The last kept corner may equal the first across the wrap: 7,8,9,7 keeps 0,1,2,3 above and
    // drops 3 here.
    if (corners.size() > 1 && topvi[face.vi[corners.front()]] == topvi[face.vi[corners.back()]])
        corners.pop_back();
    // Opposite corners on one topology vertex, as in 7,8,7,9, pass the neighbour checks yet walk
    // the same edges twice, so the face is dropped.
    const bool folded = corners.size() == 4 && (topvi[face.vi[corners[0]]] == topvi[face.vi[corners[2]]] ||
                                                topvi[face.vi[corners[1]]] == topvi[face.vi[corners[3]]]);
    if (corners.size() < 3 || folded)
        return {};
    return corners;
}

// The mesh itself when every face bounds an area with distinct edges, else
// a copy of its vertices with only such faces (a quad with one collapsed
// side becomes a triangle).
const ON_Mesh& WritableMesh(const ON_Mesh& mesh, ON_Mesh& copy)
{
    bool whole = true;
    // The loop stops at the first face that loses a corner or is dropped; only then is a copy
    // built.
    for (int i = 0; whole && i < mesh.FaceCount(); ++i)
        whole = int(DistinctCorners(mesh.m_F[i], mesh).size()) == (mesh.m_F[i].IsQuad() ? 4 : 3);
    if (whole)
        return mesh;
    // Only the vertices are copied, with the same indices, so the faces' vi values carry over
    // unchanged.
    copy.m_V = mesh.m_V;
    for (int i = 0; i < mesh.FaceCount(); ++i) {
        const ON_MeshFace& face = mesh.m_F[i];
        const std::vector<int> corners = DistinctCorners(face, mesh);
        // Index FaceCount is one past the copy's last face, so kept faces go on the end in source
        // order. A three-corner result uses its kept corners, and a four-corner one keeps its
        // original corners.
        if (corners.size() == 3)
            copy.SetTriangle(copy.FaceCount(), face.vi[corners[0]], face.vi[corners[1]], face.vi[corners[2]]);
        else if (corners.size() == 4)
            copy.SetQuad(copy.FaceCount(), face.vi[0], face.vi[1], face.vi[2], face.vi[3]);
    }
    return copy;
}

// The faces holding each edge record, in face order, with the first side of
// each face that runs along it: what the partner and coedge searches look
// for, found without scanning every face.
class EdgeFaces
{
  public:
    // This is a counting sort over the same loops run twice. Pass 0 counts each edge's uses into
    // m_start[e + 1] and turns the counts into offsets; pass 1 places each use in its edge's next
    // free slot.
    EdgeFaces(const stSATPlanarFace* faces, int faceCount, int firstEdge, int edgeCount)
        : m_firstEdge(firstEdge), m_start(size_t(edgeCount) + 1, 0)
    {
        for (int pass = 0; pass < 2; ++pass) {
            // fill holds the start offsets and is only read in pass 1.
            std::vector<int> fill(m_start.begin(), m_start.end() - 1);
            if (pass == 1)
                m_uses.resize(size_t(m_start.back()));
            for (int i = 0; i < faceCount; ++i) {
                for (int k = 0; k < Sides(faces[i]); ++k) {
                    if (FirstSide(faces[i], k)) {
                        // Edge record numbers are shifted by m_firstEdge into 0-based slots, so
                        // every edge used must lie in [firstEdge, firstEdge + edgeCount).
                        const size_t e = size_t(faces[i].edge[k] - m_firstEdge);
                        if (pass == 0)
                            ++m_start[e + 1];
                        else
                            m_uses[size_t(fill[e]++)] = {i, k};
                    }
                }
            }
            // For example, counts 0,1,2 for edges 0 and 1 become offsets 0,1,3: edge 0 owns use 0,
            // and edge 1 owns uses 1 and 2.
            for (size_t e = 0; pass == 0 && e + 1 < m_start.size(); ++e)
                m_start[e + 1] += m_start[e];
        }
    }

    struct Use
    {
        int face;
        int side;
    };
    // The uses of one edge record, in face order; the range is empty for an edge no face holds.
    const Use* begin(int edge) const { return m_uses.data() + m_start[size_t(edge - m_firstEdge)]; }
    const Use* end(int edge) const { return m_uses.data() + m_start[size_t(edge - m_firstEdge) + 1]; }

    static int Sides(const stSATPlanarFace& face) { return face.quad ? 4 : 3; }

  private:
    // A side counts only when no earlier side of the face runs along the same edge, so a face
    // meeting an edge twice is listed once for it.
    static bool FirstSide(const stSATPlanarFace& face, int k)
    {
        for (int m = 0; m < k; ++m)
            if (face.edge[m] == face.edge[k])
                return false;
        return true;
    }

    int m_firstEdge;
    std::vector<int> m_start;
    std::vector<Use> m_uses;
};

// Adds the finished text of record after every record the body already holds.
void Append(KorBodyStrings& body, SatRecord& record)
{
    body.m_strings.Add(record.End());
}

// The record numbers of one body: the body record, then from first on its
// head records (name, lump, colour, shell), each face's face, loop, surface
// and coedges, then the edges, their curves, the vertices and their points.
struct BodyLayout
{
    BodyLayout(const ON_MeshTopology& top, int faces, int bodyNumber, int firstRecord)
        : body(bodyNumber), first(firstRecord), shell(firstRecord + 3), faceCount(faces),
          edgeCount(top.TopEdgeCount()), vertexCount(top.TopVertexCount())
    {
        int coedges = 0;
        for (int i = 0; i < faceCount; ++i)
            coedges += top.m_topf[i].IsQuad() ? 4 : 3;
        // Each face takes three records (face, loop and surface) plus one per side. For example, a
        // single triangle starting at record 1 puts its head records at 1 to 4, the face block at
        // 5 to 10, edges at 11, curves at 14, vertices at 17 and points at 20, with End at 23.
        edge = first + 4 + 3 * faceCount + coedges;
        curve = edge + edgeCount;
        vertex = curve + edgeCount;
        point = vertex + vertexCount;
    }
    int End() const { return point + vertexCount; }

    int body, first, shell;
    int faceCount, edgeCount, vertexCount;
    int edge = 0, curve = 0, vertex = 0, point = 0; // the first record of each kind
};

// Moves a progress display on by one step, when there is one.
void Step(KorProgress* bar)
{
    if (bar)
        bar->StepIt(1.0);
}

// The body, its name, lump, colour and shell records.
void AppendBodyHead(KorBodyStrings& body, const BodyLayout& at)
{
    // Record r is the name, r + 1 the lump, r + 2 the colour and r + 3 the shell; -1 marks an
    // empty reference.
    const int r = at.first;
    SatRecord record(at.body, "body");
    Append(body, record.Ref(r).Ref(r + 1).Ref(-1).Ref(-1));
    record = SatRecord(r, "name_attrib-gen-attrib");
    Append(body, record.Ref(-1).Ref(-1).Ref(-1).Ref(at.body).Word("keep keep_kept ignore 4 Part"));
    record = SatRecord(r + 1, "lump");
    Append(body, record.Ref(r + 2).Ref(-1).Ref(at.shell).Ref(at.body));
    record = SatRecord(r + 2, "rgb_color-st-attrib");
    Append(body, record.Ref(-1).Ref(-1).Ref(-1).Ref(r + 1).Word(
                     "0.75294117647058822 0.75294117647058822 0.75294117647058822"));
    // A mesh without faces gives a shell without faces.
    record = SatRecord(at.shell, "shell");
    Append(body, record.Ref(-1).Ref(-1).Ref(-1).Ref(at.faceCount > 0 ? r + 4 : -1).Ref(-1).Ref(r + 1));
}

// The working record of every mesh face: its record numbers, edges, corners
// and plane. Coedge partners are left for KorSAT::SetCoedgePartners.
std::vector<stSATPlanarFace> PlanarFaces(const ON_MeshTopology& top, const BodyLayout& at, KorProgress* bar)
{
    // faces[i] matches topology face i, which is also mesh face i.
    std::vector<stSATPlanarFace> faces(static_cast<size_t>(at.faceCount));
    int number = at.first + 4;
    for (int i = 0; i < at.faceCount; ++i, Step(bar)) {
        const ON_MeshTopologyFace& tf = top.m_topf[i];
        stSATPlanarFace& face = faces[size_t(i)];
        face.quad = tf.IsQuad() ? 1 : 0;
        const int sides = face.quad ? 4 : 3;
        face.face = number;
        face.loop = number + 1;
        face.surface = number + 2;
        for (int k = 0; k < 4; ++k) {
            // A triangle's fourth slot repeats its third coedge number, so no slot names a record
            // of the next face.
            face.coedge[k] = number + 3 + (k < sides ? k : 2);
            face.reversed[k] = tf.m_reve[k] == 1 ? 1 : 0;
            face.edge[k] = at.edge + tf.m_topei[k];
            const ON_MeshTopologyEdge& edge = top.m_tope[tf.m_topei[k]];
            // corner[k] is where side k ends when walking the face: the edge's second vertex, or
            // its first when the face runs along the edge reversed.
            face.corner[k] = top.TopVertexPoint(edge.m_topvi[face.reversed[k] ? 0 : 1]);
        }
        // Moves past this face's 3 + sides records, so nextFace is the next face's record, or -1
        // after the last.
        number += 3 + sides;
        face.nextFace = i + 1 < at.faceCount ? number : -1;
        ON_Plane plane;
        // The plane comes from the first three corners, so a quad's fourth corner does not enter
        // it. uDirection is the first side.
        plane.CreateFromPoints(face.corner[0], face.corner[1], face.corner[2]);
        face.normal = plane.Normal();
        face.uDirection = face.corner[1] - face.corner[0];
    }
    return faces;
}

// Each face's face, loop, plane-surface and coedge records.
void AppendFaces(KorBodyStrings& body, const std::vector<stSATPlanarFace>& faces, const BodyLayout& at,
                 KorProgress* bar)
{
    for (const stSATPlanarFace& face : faces) {
        SatRecord record(face.face, "face");
        Append(body, record.Ref(-1)
                         .Ref(face.nextFace)
                         .Ref(face.loop)
                         .Ref(at.shell)
                         .Ref(-1)
                         .Ref(face.surface)
                         .Word("forward single"));
        record = SatRecord(face.loop, "loop");
        Append(body, record.Ref(-1).Ref(-1).Ref(face.coedge[0]).Ref(face.face));
        record = SatRecord(face.surface, "plane-surface");
        Append(body, record.Ref(-1)
                         .Reals(face.corner[0])
                         .Reals(face.normal)
                         .Reals(face.uDirection)
                         .Word("forward_v I I I I"));
        const int sides = face.quad ? 4 : 3;
        for (int k = 0; k < sides; ++k) {
            record = SatRecord(face.coedge[k], "coedge");
            // Coedges form a ring in side order. For a triangle, coedge 0 names coedge 1 as next
            // and coedge 2 as previous.
            record.Ref(-1).Ref(face.coedge[(k + 1) % sides]).Ref(face.coedge[(k + sides - 1) % sides]);
            // partner stays -1 for a side no other face shares.
            record.Ref(face.partner[k]).Ref(face.edge[k]).Word(face.reversed[k] ? "reversed" : "forward");
            Append(body, record.Ref(face.loop).Ref(-1));
        }
        Step(bar);
    }
}

// The edge records, each with its first coedge, then their straight curves;
// gives each vertex's first edge record (-1 for a vertex on no edge).
std::vector<int> AppendEdges(KorBodyStrings& body, const ON_MeshTopology& top,
                             const std::vector<stSATPlanarFace>& faces, const BodyLayout& at,
                             KorProgress* bar)
{
    const EdgeFaces uses(faces.data(), at.faceCount, at.edge, at.edgeCount);
    std::vector<int> vertexEdge(size_t(at.vertexCount), -1);
    for (int k = 0; k < at.edgeCount; ++k, Step(bar)) {
        const ON_MeshTopologyEdge& edge = top.m_tope[k];
        // An edge's coedge is the first side along it of the first face that holds it, or -1 for
        // an edge no face holds.
        const int first =
            uses.begin(at.edge + k) != uses.end(at.edge + k) ? uses.begin(at.edge + k)->face : -1;
        const int coedge = first >= 0 ? faces[size_t(first)].coedge[uses.begin(at.edge + k)->side] : -1;
        SatRecord record(at.edge + k, "edge");
        Append(body, record.Ref(-1)
                         .Ref(at.vertex + edge.m_topvi[0])
                         .Ref(at.vertex + edge.m_topvi[1])
                         .Ref(coedge)
                         .Ref(at.curve + k)
                         .Word("forward"));
        // Edges are visited in record order, so each vertex keeps the lowest edge record it lies
        // on.
        for (const int v : edge.m_topvi) {
            if (vertexEdge[size_t(v)] < 0)
                vertexEdge[size_t(v)] = at.edge + k;
        }
    }
    for (int k = 0; k < at.edgeCount; ++k, Step(bar)) {
        const ON_MeshTopologyEdge& edge = top.m_tope[k];
        const ON_3dPoint start = top.TopVertexPoint(edge.m_topvi[0]);
        SatRecord record(at.curve + k, "straight-curve");
        Append(body,
               record.Ref(-1).Reals(start).Reals(top.TopVertexPoint(edge.m_topvi[1]) - start).Word("I I"));
    }
    return vertexEdge;
}

// The vertex records, then their points.
void AppendVertices(KorBodyStrings& body, const ON_MeshTopology& top, const std::vector<int>& vertexEdge,
                    const BodyLayout& at, KorProgress* bar)
{
    for (int j = 0; j < at.vertexCount; ++j, Step(bar)) {
        SatRecord record(at.vertex + j, "vertex");
        // A vertex on no edge refers to -1 here.
        Append(body, record.Ref(-1).Ref(vertexEdge[size_t(j)]).Ref(at.point + j));
    }
    for (int j = 0; j < at.vertexCount; ++j, Step(bar)) {
        SatRecord record(at.point + j, "point");
        Append(body, record.Ref(-1).Reals(top.TopVertexPoint(j)));
    }
}

} // namespace

KorSAT::KorSAT() = default;
KorSAT::~KorSAT() = default;
KorSAT& KorSAT::operator=(const KorSAT&)
{
    return *this;
}

int KorSAT::MeshToSAT(const ON_Mesh& mesh, CString path, int progress)
{
    if (!FiniteCoordinates::Of(mesh)) {
        m_error = FiniteCoordinates::kError;
        return 0;
    }
    // One body in slot 0: with body record 0, the body's other records start at 1.
    CArray<KorBodyStrings, KorBodyStrings> bodies;
    bodies.SetSize(1);
    int bodyNumber = 0, nextRecord = 1;
    CreateBodyStrings(mesh, &bodies[0], bodyNumber, nextRecord, progress);
    const int result = WriteSATFile(1, bodies, path);
    bodies.RemoveAll();
    return result;
}

int KorSAT::MeshToSAT(const ON_ClassArray<ON_Mesh>& meshes, CString path, int combine, int progress)
{
    if (meshes.Count() == 1)
        return MeshToSAT(meshes[0], path, progress);
    if (combine) {
        ON_Mesh combined;
        // The meshes are combined first, so the single-mesh path checks the coordinates and writes
        // one body.
        KorMesh::Combine(meshes, combined);
        return MeshToSAT(combined, path, progress);
    }
    // All meshes are checked up front, so no file is made when any coordinate fails.
    if (!FiniteCoordinates::Of(meshes)) {
        m_error = FiniteCoordinates::kError;
        return 0;
    }
    const int count = meshes.Count();
    CArray<KorBodyStrings, KorBodyStrings> bodies;
    bodies.SetSize(count);
    // Body records take 0 to count - 1, and the first body's other records start right after them.
    // An empty array writes a file with no bodies.
    int bodyNumber = 0, nextRecord = count;
    for (int i = 0; i < count; ++i)
        CreateBodyStrings(meshes[i], &bodies[i], bodyNumber, nextRecord, progress);
    const int result = WriteSATFile(count, bodies, path);
    bodies.RemoveAll();
    return result;
}

int KorSAT::CreateBodyStrings(const ON_Mesh& source, KorBodyStrings* target, int& bodyNumber, int& nextRecord,
                              int progress)
{
    ON_Mesh copy;
    // copy lives in this frame, so mesh, and the topology taken from it, stay valid until every
    // string is formatted.
    const ON_Mesh& mesh = WritableMesh(source, copy);
    const ON_MeshTopology& top = mesh.Topology();
    const BodyLayout at(top, mesh.FaceCount(), bodyNumber, nextRecord);
    KorBodyStrings& body = *target;
    // The body record must be element 0, because WriteSATFile writes it apart from the rest.
    AppendBodyHead(body, at);

    KorProgress bar(L"Processing mesh", L"", 0.0, 100.0, nullptr);
    if (progress) {
        // The steps taken add up to this maximum: one per face in each of PlanarFaces,
        // SetCoedgePartners and AppendFaces, two per edge in AppendEdges and two per vertex in
        // AppendVertices.
        bar.SetMax(3.0 * at.faceCount + 2.0 * at.edgeCount + 2.0 * at.vertexCount);
        bar.StartProgress();
    }
    KorProgress* steps = progress ? &bar : nullptr;
    std::vector<stSATPlanarFace> faces = PlanarFaces(top, at, steps);
    stSATPlanarFace* faceArray = faces.data();
    // Partners must be set before AppendFaces writes the coedge records, and AppendEdges must run
    // before AppendVertices, which takes its first edges.
    SetCoedgePartners(faceArray, at.faceCount, progress, bar);
    AppendFaces(body, faces, at, steps);
    AppendVertices(body, top, AppendEdges(body, top, faces, at, steps), at, steps);

    // The next body starts after this body's last record.
    nextRecord = at.End();
    ++bodyNumber;
    if (progress)
        bar.EndProgress();
    return 1;
}

void KorSAT::SetCoedgePartners(stSATPlanarFace*& faces, int faceCount, int progress, KorProgress& bar)
{
    // The edge record range spans all four slots of every face; with no faces it stays empty (0 to
    // -1).
    int firstEdge = 0, lastEdge = -1;
    for (int i = 0; i < faceCount; ++i) {
        for (int k = 0; k < 4; ++k) {
            // Every slot starts without a partner, so a side no other face touches keeps -1.
            faces[i].partner[k] = -1;
            firstEdge = i == 0 && k == 0 ? faces[i].edge[k] : std::min(firstEdge, faces[i].edge[k]);
            lastEdge = std::max(lastEdge, faces[i].edge[k]);
        }
    }
    // Face by face, each side still without a partner is paired with the
    // first side along its edge of every other face that holds it, in face
    // order; so where three or more faces meet, the last one wins.
    const EdgeFaces uses(faces, faceCount, firstEdge, lastEdge - firstEdge + 1);
    for (int i = 0; i < faceCount; ++i) {
        for (int k = 0; k < EdgeFaces::Sides(faces[i]); ++k) {
            if (faces[i].partner[k] != -1)
                continue;
            // For example, with faces A, B and C on one edge, A is paired first with B and then
            // with C. A ends up naming C while B and C name A, and both are skipped later.
            for (auto use = uses.begin(faces[i].edge[k]); use != uses.end(faces[i].edge[k]); ++use) {
                if (use->face == i)
                    continue;
                faces[i].partner[k] = faces[use->face].coedge[use->side];
                faces[use->face].partner[use->side] = faces[i].coedge[k];
            }
        }
        if (progress)
            bar.StepIt(1.0);
    }
}

int KorSAT::GetCoedgeFromEdge(stSATPlanarFace*& faces, int faceCount, int edge)
{
    // A linear search that returns the coedge of the first side, in face order, on that edge
    // record, or -1 when no face holds it.
    for (int i = 0; i < faceCount; ++i) {
        for (int k = 0; k < EdgeFaces::Sides(faces[i]); ++k)
            if (faces[i].edge[k] == edge)
                return faces[i].coedge[k];
    }
    return -1;
}

int KorSAT::GetEdgeFromVertex(stSATEdge*& edges, int edgeCount, int vertex)
{
    // Returns the first edge in array order that starts or ends at the vertex, or -1 when none
    // does.
    for (int i = 0; i < edgeCount; ++i)
        if (edges[i].startVertex == vertex || edges[i].endVertex == vertex)
            return edges[i].edge;
    return -1;
}

int KorSAT::WriteSATFile(int bodyCount, CArray<KorBodyStrings, KorBodyStrings>& bodies, const CString& path)
{
    OutputFile file(path);
    if (!file) {
        m_error = kWriteError;
        return 0;
    }
    // The header goes straight to the file before any buffered record.
    WriteStart(path, file, bodyCount);
    std::string text;
    // Records gather in one byte buffer, which is written out whenever it holds at least 1 MiB and
    // once more at the end with whatever remains.
    const auto flush = [&](bool always) {
        if (always || text.size() >= (1 << 20)) {
            fwrite(text.data(), 1, text.size(), file);
            text.clear();
        }
    };
    // Every body record goes first, in body order, because bodies are numbered 0 to bodyCount - 1
    // ahead of all other records.
    for (int b = 0; b < bodyCount; ++b)
        Utf8::Append(text, bodies[b].m_strings[0].str());
    // Then come each body's remaining records, whose numbers run on from one body to the next.
    for (int b = 0; b < bodyCount; ++b) {
        const CStringArray& strings = bodies[b].m_strings;
        for (int i = 1; i < strings.GetSize(); ++i, flush(false))
            Utf8::Append(text, strings[i].str());
    }
    text += kEndMark;
    flush(true);
    // A failed finish, such as one from a full disk, is reported as a write error.
    if (!file.Finish()) {
        m_error = kWriteError;
        return 0;
    }
    return 1;
}

int KorSAT::WriteStart(const CString& /*path*/, FILE* file, int bodyCount)
{
    char date[128];
    const time_t now = time(nullptr);
    struct tm local;
    // Both a failed localtime_r and a failed strftime give length 0, so date becomes an empty
    // string.
    const size_t length =
        localtime_r(&now, &local) ? strftime(date, sizeof date, "%a %b %d %H:%M:%S %Y", &local) : 0;
    date[length] = '\0';
    // Each string on the second line is led by its length (21 and 8 for the fixed ones), so the
    // date's length is written before it.
    fprintf(file, "400 0 %d 0\n21 Orvane SAT Translator 8 ACIS 4.0 %d %s\n1 9.9999999999999995e-007 1e-010\n",
            bodyCount, int(length), date);
    return 1;
}

int KorSAT::WriteEnd(FILE* file)
{
    // The file is closed here, so the caller must not use or close it again.
    fputs(kEndMark, file);
    fclose(file);
    return 1;
}
