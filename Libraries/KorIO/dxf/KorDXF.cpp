/*
 * Turns openNURBS geometry into DXF ENTITIES records through DxfWriter, with one small Put
 * function per entity kind. For the step API, WriteStep wraps a Put function and writes to a file
 * the caller opened; WriteStart writes the section head there, and WriteEnd writes the section end
 * and closes the file. The one-call conversions (WriteAll, WriteEntities) open a file by path,
 * frame the section, write every item on layer "0" in white, and finish the file. Geometry with a
 * non-finite coordinate is refused before anything is written, and the shared error text is set.
 * Each call builds its own DxfWriter, whose destructor flushes to the file before the call
 * returns.
 */
#include "KorDXF.h"
#include "mfc.h"

#include "DxfColorTable.h"
#include "DxfWriter.h"
#include "KorCurve.h"
#include "KorVector.h"
#include "FiniteCoordinates.h"
#include "OutputFile.h"

namespace {

const wchar_t kWriteError[] = L"Unable to write to DXF file";
constexpr unsigned long kWhite = 0xFFFFFF;
// A polyface mesh counts its vertices and faces in 16 bits.
constexpr int kPolyfaceLimit = 32767;
constexpr double kDegreesPerRadian = 180.0 / 3.141592653589793;

// Counts only the faces whose indices all name existing vertices. PutPolyface skips the same
// faces, so the count in its header matches the face records it writes.
int FacesInside(const ON_Mesh& mesh)
{
    int count = 0;
    for (int i = 0; i < mesh.FaceCount(); ++i)
        count += mesh.m_F[i].IndicesInRange(mesh.VertexCount()) ? 1 : 0;
    return count;
}

void PutPoint(DxfWriter& out, const ON_3dPoint& p, int color)
{
    out.Head("POINT", color);
    out.Point(10, p);
}

void PutLine(DxfWriter& out, const ON_Line& line, int color)
{
    out.Head("LINE", color);
    out.Point(10, line.from);
    out.Point(11, line.to);
}

// For a triangle, PutMeshAs3DFaces passes vi[3], which openNURBS keeps equal to vi[2], so the
// fourth corner repeats the third.
void Put3DFace(DxfWriter& out, const ON_3dPoint& p1, const ON_3dPoint& p2, const ON_3dPoint& p3,
               const ON_3dPoint& p4, int color)
{
    out.Head("3DFACE", color);
    out.Point(10, p1);
    out.Point(11, p2);
    out.Point(12, p3);
    out.Point(13, p4);
}

// The head of a POLYLINE record up to its flags.
void PutPolylineHead(DxfWriter& out, int color)
{
    out.Head("POLYLINE", color);
    // Group 66 says vertex records follow. The values are literal strings with leading blanks, not
    // numbers from the numeric overloads.
    out.Group(66, "     1");
    out.Group(10, "0.0");
    out.Group(20, "0.0");
    out.Group(30, "0.0");
}

void PutPolyline(DxfWriter& out, const ON_Polyline& polyline, int color)
{
    const bool closed = polyline.IsClosed(0.0);
    PutPolylineHead(out, color);
    if (closed)
        out.Group(70, "    1");
    // A closed square of five points (the last repeating the first) gives flag 70 = 1 and four
    // VERTEX records. An open one writes every point.
    const int count = closed ? polyline.Count() - 1 : polyline.Count();
    for (int i = 0; i < count; ++i) {
        out.Head("VERTEX", color);
        out.Point(10, polyline[i]);
    }
    out.SeqEnd();
}

// The DXF arbitrary-axis rule: the x axis of the object coordinate system
// of a plane with unit normal n.
ON_3dVector ArbitraryXAxis(const ON_3dVector& n)
{
    // A normal within 1/64 of the z axis in both x and y is crossed with world y, any other with
    // world z. For n = (0,0,1): (0,1,0) × (0,0,1) = (1,0,0).
    const double limit = 1.0 / 64.0;
    const ON_3dVector axis =
        std::fabs(n.x) < limit && std::fabs(n.y) < limit ? ON_3dVector(0, 1, 0) : ON_3dVector(0, 0, 1);
    ON_3dVector ax = ON_CrossProduct(axis, n);
    ax.Unitize();
    return ax;
}

// Centre (in the object coordinate system), radius and normal of a circle;
// gives the object's x axis and unit normal for the arc angles.
void PutCircleGeometry(DxfWriter& out, const ON_Circle& circle, ON_3dVector& ax, ON_3dVector& n)
{
    n = circle.Normal();
    n.Unitize();
    ax = ArbitraryXAxis(n);
    const ON_3dVector ay = ON_CrossProduct(n, ax);
    const ON_3dVector c(circle.Center());
    // The centre is stored in the object coordinate system by projecting it on ax, ay and n. For n
    // = (0,0,1), ax = (1,0,0) and ay = (0,1,0), so the centre is unchanged.
    out.Point(10, ON_3dPoint(c * ax, c * ay, c * n));
    out.Group(40, circle.Radius());
}

void PutNormal(DxfWriter& out, const ON_Circle& circle)
{
    // Written as the circle holds it, without the unitizing that PutCircleGeometry applies to its
    // own copy.
    const ON_3dVector& normal = circle.Normal();
    out.Point(210, ON_3dPoint(normal.x, normal.y, normal.z));
}

void PutCircle(DxfWriter& out, const ON_Circle& circle, int color)
{
    out.Head("CIRCLE", color);
    ON_3dVector ax, n;
    PutCircleGeometry(out, circle, ax, n);
    PutNormal(out, circle);
}

void PutArc(DxfWriter& out, const ON_Arc& arc, int color)
{
    out.Head("ARC", color);
    ON_3dVector ax, n;
    PutCircleGeometry(out, arc, ax, n);
    ON_3dVector start = arc.StartPoint() - arc.Center();
    start.Unitize();
    const double angle = KorVector::Angle(ax, start, n, 0);
    out.Group(50, angle * kDegreesPerRadian);
    // The end angle is the start angle plus the sweep, both in degrees. A start of 0.5π and a
    // sweep of 1.5π give 90 and 360, so group 51 can reach or pass 360.
    out.Group(51, (angle + arc.AngleRadians()) * kDegreesPerRadian);
    PutNormal(out, arc);
}

// The first shape the curve is of line, circle, arc and polyline; nothing
// for any other curve.
void PutNurbsCurve(DxfWriter& out, const ON_NurbsCurve& curve, int color)
{
    ON_Line line;
    ON_Circle circle;
    ON_Arc arc;
    ON_Polyline polyline;
    // The order matters: a curve that passes more than one test is written as the first kind it
    // matches, so a straight curve becomes a LINE rather than a POLYLINE.
    if (KorCurve::IsLine(curve, line) == 1)
        PutLine(out, line, color);
    else if (KorCurve::IsCircle(curve, circle) == 1)
        PutCircle(out, circle, color);
    else if (KorCurve::IsArc(curve, arc) == 1)
        PutArc(out, arc, color);
    else if (KorCurve::IsPolyline(curve, polyline) == 1)
        PutPolyline(out, polyline, color);
}

void PutMeshAs3DFaces(DxfWriter& out, const ON_Mesh& mesh, int color)
{
    // The vertices are floats; each one is widened to ON_3dPoint when it is passed to Put3DFace.
    const ON_3fPoint* v = mesh.m_V.Array();
    for (int i = 0; i < mesh.FaceCount(); ++i) {
        const ON_MeshFace& face = mesh.m_F[i];
        if (face.IndicesInRange(mesh.VertexCount()))
            Put3DFace(out, v[face.vi[0]], v[face.vi[1]], v[face.vi[2]], v[face.vi[3]], color);
    }
}

void PutPolyface(DxfWriter& out, const ON_Mesh& mesh, int faceCount, int color)
{
    char count[24];
    PutPolylineHead(out, color);
    // Flag 64 marks the polyline as a polyface mesh; groups 71 and 72 give its vertex and face
    // counts.
    out.Group(70, "    64");
    snprintf(count, sizeof count, "     %d", mesh.VertexCount());
    out.Group(71, count);
    snprintf(count, sizeof count, "     %d", faceCount);
    out.Group(72, count);
    for (int i = 0; i < mesh.VertexCount(); ++i) {
        out.Head("VERTEX", color);
        out.Point(10, ON_3dPoint(mesh.m_V[i]));
        // Flag 192 (128 + 64) marks a vertex that holds a location. The face records below carry
        // 128 alone and a dummy position.
        out.Group(70, "   192");
    }
    for (int i = 0; i < mesh.FaceCount(); ++i) {
        const ON_MeshFace& face = mesh.m_F[i];
        if (!face.IndicesInRange(mesh.VertexCount()))
            continue;
        out.Head("VERTEX", color);
        out.Group(10, "0.0");
        out.Group(20, "0.0");
        out.Group(30, "0.0");
        out.Group(70, "   128");
        for (int k = 0; k < (face.IsQuad() ? 4 : 3); ++k) {
            // DXF face indices count from 1, so vertex 0 is written as 1. A triangle writes only
            // groups 71 to 73.
            snprintf(count, sizeof count, "     %d", face.vi[k] + 1);
            out.Group(71 + k, count);
        }
    }
    out.SeqEnd();
}

// A mesh with exactly one vertex colour is drawn in that colour, else in
// the colour number given.
void PutMesh(DxfWriter& out, const ON_Mesh& mesh, bool asFaces, int color)
{
    // Only a mesh with exactly one vertex colour is coloured by it; with zero or several colours
    // the colour number given is used.
    const int number =
        mesh.m_C.Count() == 1 ? KorDXF::GetColorNumber(static_cast<unsigned int>(mesh.m_C[0])) : color;
    const int faceCount = FacesInside(mesh);
    // Counts of 32,767 or more do not fit the polyface header, so such meshes fall back to 3DFACEs
    // even when asFaces is false. For example, a mesh of 40,000 vertices always becomes 3DFACEs.
    if (asFaces || mesh.VertexCount() >= kPolyfaceLimit || faceCount >= kPolyfaceLimit)
        PutMeshAs3DFaces(out, mesh, number);
    else
        PutPolyface(out, mesh, faceCount, number);
}

void PutSectionStart(DxfWriter& out)
{
    out.Group(0, "SECTION");
    out.Group(2, "ENTITIES");
}

void PutSectionEnd(DxfWriter& out)
{
    out.Group(0, "ENDSEC");
    out.Group(0, "EOF");
    out.Flush();
}

// Opens the file, writes the section frame around what put writes on layer
// "0" in white, and checks that it all reached the disk.
template <class Put> int WriteEntities(const CString& path, Put put)
{
    OutputFile file(path);
    if (!file) {
        KorDXF::SetError(kWriteError);
        return 0;
    }
    {
        // The inner block destroys the writer, flushing its buffer, before Finish checks the file.
        // Finishing first would leave the buffered records unwritten.
        DxfWriter out(file);
        out.SetLayer(L"0");
        PutSectionStart(out);
        // Every entity gets the number GetColorNumber finds for white.
        put(out, KorDXF::GetColorNumber(kWhite));
        PutSectionEnd(out);
    }
    if (!file.Finish()) {
        KorDXF::SetError(kWriteError);
        return 0;
    }
    return 1;
}

// The asFaces flag passed to PutMesh has no coordinates, so this overload lets the check in
// WriteStep pass it.
bool Finite(bool)
{
    return true;
}
template <class Geometry> bool Finite(const Geometry& geometry)
{
    return FiniteCoordinates::Of(geometry);
}

// One step function's output: put writes the arguments on the layer in the
// colour's number; geometry with a coordinate that is not a finite number is
// refused and nothing written.
template <class Put, class... Args>
int WriteStep(FILE* file, const CString& layer, unsigned long color, Put put, const Args&... args)
{
    // Every argument is checked before a writer exists, so one non-finite coordinate leaves the
    // file exactly as it was.
    if (!(Finite(args) && ...)) {
        KorDXF::SetError(FiniteCoordinates::kError);
        return 0;
    }
    DxfWriter out(file);
    out.SetLayer(layer);
    put(out, args..., KorDXF::GetColorNumber(color));
    return 1;
}

// A one-call conversion: every item of the array through put.
template <class Array, class Put> int WriteAll(const CString& path, const Array& items, Put put)
{
    // The whole array is checked first, so a bad item means no file is opened at all.
    if (!FiniteCoordinates::Of(items)) {
        KorDXF::SetError(FiniteCoordinates::kError);
        return 0;
    }
    // The item index is int because ON_ClassArray counts with int.
    return WriteEntities(path, [&](DxfWriter& out, int color) {
        for (int i = 0; i < items.Count(); ++i)
            put(out, items[i], color);
    });
}

} // namespace

KorDXF::KorDXF() = default;
KorDXF::~KorDXF() = default;
// Every member shown is static, so assignment has nothing to copy.
KorDXF& KorDXF::operator=(const KorDXF&)
{
    return *this;
}

int KorDXF::GetColorNumber(unsigned long color)
{
    // The low byte is red: 0x0000FF gives red 255, green 0 and blue 0.
    const int red = int(color & 0xFF), green = int(color >> 8 & 0xFF), blue = int(color >> 16 & 0xFF);
    // A linear search in which the first exact match wins. If none of the 255 entries matches, the
    // result is 256, with no nearest colour chosen.
    for (int i = 0; i < 255; ++i) {
        const int* rgb = DxfColorTable[i];
        if (rgb[0] == red && rgb[1] == green && rgb[2] == blue)
            return i + 1;
    }
    return 256;
}

int KorDXF::WriteStart(FILE* file)
{
    // The writer's destructor flushes the two groups before the call returns.
    DxfWriter out(file);
    PutSectionStart(out);
    return 1;
}

int KorDXF::WriteEnd(FILE* file)
{
    {
        DxfWriter out(file);
        PutSectionEnd(out);
    }
    // The file is closed after the writer has flushed, so the caller must not use the pointer
    // afterwards.
    fclose(file);
    return 1;
}

int KorDXF::WritePoint(FILE* file, const ON_3dPoint& point, CString layer, const unsigned long& color)
{
    return WriteStep(file, layer, color, PutPoint, point);
}

int KorDXF::WriteLine(FILE* file, const ON_Line& line, CString layer, const unsigned long& color)
{
    return WriteStep(file, layer, color, PutLine, line);
}

int KorDXF::WritePolyline(FILE* file, const ON_Polyline& polyline, CString layer, const unsigned long& color)
{
    return WriteStep(file, layer, color, PutPolyline, polyline);
}

int KorDXF::WriteArc(FILE* file, const ON_Arc& arc, CString layer, const unsigned long& color)
{
    return WriteStep(file, layer, color, PutArc, arc);
}

int KorDXF::WriteCircle(FILE* file, const ON_Circle& circle, CString layer, const unsigned long& color)
{
    return WriteStep(file, layer, color, PutCircle, circle);
}

int KorDXF::WriteNurbsCurve(FILE* file, const ON_NurbsCurve& curve, CString layer, const unsigned long& color)
{
    return WriteStep(file, layer, color, PutNurbsCurve, curve);
}

int KorDXF::Write3DFace(FILE* file, const ON_3dPoint& p1, const ON_3dPoint& p2, const ON_3dPoint& p3,
                        const ON_3dPoint& p4, CString layer, const unsigned long& color)
{
    return WriteStep(file, layer, color, Put3DFace, p1, p2, p3, p4);
}

int KorDXF::WriteMesh(FILE* file, const ON_Mesh& mesh, CString layer, const unsigned long& color)
{
    // False selects a polyface unless the mesh is at or over the 32,767 limit.
    return WriteStep(file, layer, color, PutMesh, mesh, false);
}

int KorDXF::WriteMeshAs3DFaces(FILE* file, const ON_Mesh& mesh, CString layer, const unsigned long& color)
{
    return WriteStep(file, layer, color, PutMesh, mesh, true);
}

int KorDXF::PointsToDXF(const ON_3dPointArray& points, CString path)
{
    return WriteAll(path, points, PutPoint);
}

int KorDXF::LinesToDXF(const ON_ClassArray<ON_Line>& lines, CString path)
{
    return WriteAll(path, lines, PutLine);
}

int KorDXF::PolylinesToDXF(const ON_ClassArray<ON_Polyline>& polylines, CString path)
{
    return WriteAll(path, polylines, PutPolyline);
}

int KorDXF::NurbsCurvesToDXF(const ON_ClassArray<ON_NurbsCurve>& curves, CString path)
{
    return WriteAll(path, curves, PutNurbsCurve);
}

int KorDXF::MeshToDXF(const ON_Mesh& mesh, CString path, int asFaces)
{
    if (!FiniteCoordinates::Of(mesh)) {
        m_error = FiniteCoordinates::kError;
        return 0;
    }
    return WriteEntities(path, [&](DxfWriter& out, int color) { PutMesh(out, mesh, asFaces != 0, color); });
}

int KorDXF::MeshToDXF(const ON_ClassArray<ON_Mesh>& meshes, CString path, int asFaces)
{
    // A one-item array goes through the single-mesh overload, which writes the same records.
    if (meshes.Count() == 1)
        return MeshToDXF(meshes[0], path, asFaces);
    return WriteAll(path, meshes, [&](DxfWriter& out, const ON_Mesh& mesh, int color) {
        PutMesh(out, mesh, asFaces != 0, color);
    });
}
