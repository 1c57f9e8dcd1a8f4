/*
 * Decodes the geometry of version 1 archives into new objects that the caller owns: splines,
 * multi-segment curves, legacy surfaces, quantised meshes and the NURBS objects of the early
 * toolkit. Readers open nested chunks with BeginChunk and validate every header field. Before
 * allocating, they check sizes against the bytes left using Fits. They read knots and control
 * points in stored order, converting Euclidean rational points to homogeneous ones where the
 * format requires it. ReadCurve builds its segments through ReadSplineChunk and ReadSpline and
 * turns two-point lines into line curves. Any failed read or range check returns null, and
 * unique_ptr frees whatever was built.
 */
#include "ON_3dmV1GeometryReader.h"

#include "ON_3dmV1Typecode.h"
#include "ON_BinaryArchive.h"
#include "ON_LineCurve.h"
#include "ON_Mesh.h"
#include "ON_NurbsCurve.h"
#include "ON_NurbsSurface.h"
#include "ON_PolyCurve.h"
#include "ON_wString.h"

#include <memory>
#include <string>

namespace {

namespace v1 = ON_3dmV1Typecode;

// Signed byte as the legacy writers stored their small counts and flags.
bool ReadSignedChar(ON_BinaryArchive& archive, int& value)
{
    unsigned char c = 0;
    if (!archive.ReadChar(c))
        return false;
    // A stored byte 255 becomes -1 rather than 255.
    value = static_cast<signed char>(c);
    return true;
}

bool ReadUnsignedShort(ON_BinaryArchive& archive, int& value)
{
    short s = 0;
    if (!archive.ReadShort(s))
        return false;
    // The stored 16 bits are taken as unsigned, so a stored -1 gives 65535.
    value = static_cast<unsigned short>(s);
    return true;
}

// True when count values of size bytes each can still be in the chunk.
bool Fits(const ON_BinaryArchive& archive, double count, size_t size)
{
    // The product is computed in double so a huge count cannot overflow an integer. For example,
    // 1000 doubles need 8000 bytes. A negative count fails.
    return count >= 0.0 && count * double(size) <= double(archive.BytesLeft());
}

// Legacy rational control points are Euclidean with a weight; ours are homogeneous.
void MakeHomogeneous(double* cv, int dim)
{
    // For a 3-D point (2, 4, 6) with weight 0.5, the result is (1, 2, 3, 0.5). The weight at
    // cv[dim] stays as it is.
    for (int k = 0; k < dim; ++k)
        cv[k] *= cv[dim];
}

// Knots of a legacy spline: end knots may be stored once for a clamped end
// (flag bit 0 the start, flag value 2 or more the end).
bool ReadSplineKnots(ON_BinaryArchive& archive, ON_NurbsCurve& curve, int clamped)
{
    const int order = curve.Order(), cv_count = curve.CVCount();
    // For order 4 and 5 control points there are 7 knots, and an unclamped spline reads all 7.
    // With clamped 3, knot 0 is read, knots 1 and 2 copy it, knots 3 and 4 are read, and knots 5
    // and 6 copy knot 4, so only 3 values are read.
    const int knot_count = order + cv_count - 2;
    double* knot = curve.m_knot;
    if (!archive.ReadDouble(knot[0]))
        return false;
    int k = 1;
    // For order 2 this copies nothing, since order - 2 is 0.
    if (clamped % 2)
        for (; k <= order - 2; ++k)
            knot[k] = knot[0];
    // Interior knots up to index cv_count - 1 are always stored.
    for (; k <= cv_count - 1; ++k)
        if (!archive.ReadDouble(knot[k]))
            return false;
    for (; k < knot_count; ++k) {
        if (clamped >= 2)
            knot[k] = knot[k - 1];
        else if (!archive.ReadDouble(knot[k]))
            return false;
    }
    return true;
}

// A two-point, first-degree spline becomes a line curve, as later versions keep it.
ON_Curve* LineOrSpline(ON_NurbsCurve* spline)
{
    // ReadSpline requires cv_count to be at least the order, so for its splines this means exactly
    // two non-rational control points of order 2.
    if (spline->CVCount() > 2 || spline->Order() != 2 || spline->IsRational())
        return spline;
    auto* line = new ON_LineCurve;
    // The line's parameter interval comes from the two knots, which an order 2 curve with two
    // points has exactly.
    line->m_t.Set(spline->m_knot[0], spline->m_knot[1]);
    spline->GetCV(0, line->m_line.from);
    spline->GetCV(1, line->m_line.to);
    line->m_dim = spline->Dimension();
    // The spline is freed here. The caller owns only the returned curve and must not use its
    // argument afterwards.
    delete spline;
    return line;
}

// Reads the spline of one legacy spline chunk (the archive is inside it).
ON_NurbsCurve* ReadSplineChunk(ON_BinaryArchive& archive)
{
    // Inside the spline chunk, its stuff chunk is found by typecode, skipping any chunks before
    // it.
    if (!ON_3dmV1GeometryReader::BeginChunk(archive, v1::legacy_splstuff))
        return nullptr;
    ON_NurbsCurve* spline = ON_3dmV1GeometryReader::ReadSpline(archive);
    // The stuff chunk is closed even when ReadSpline fails. A null spline with a good close also
    // returns null.
    if (!archive.EndRead3dmChunk()) {
        delete spline;
        return nullptr;
    }
    return spline;
}

// Header of the early toolkit's object data: version, dimension, rational flag.
bool ReadToolkitHeader(ON_BinaryArchive& archive, int& dim, int& is_rat)
{
    int version = 0;
    // The version with bit 0x100 cleared must be 100 or 101, so 356 is accepted as well. The
    // dimension must be 1 to 3 and the rational flag 0 or 1.
    return archive.ReadInt(version) && ((version & ~0x100) == 100 || (version & ~0x100) == 101) &&
           archive.ReadInt(dim) && dim >= 1 && dim <= 3 && archive.ReadInt(is_rat) &&
           (is_rat == 0 || is_rat == 1);
}

// Runs read inside the next chunk, which must be the toolkit's object data chunk.
template <class T, class Read> T* InToolkitDataChunk(ON_BinaryArchive& archive, Read read)
{
    unsigned int typecode = 0;
    int64_t length = 0;
    // The next chunk is opened whatever its typecode and is always closed. read runs only when it
    // is the object data chunk.
    if (!archive.BeginRead3dmChunk(typecode, length))
        return nullptr;
    std::unique_ptr<T> object(typecode == v1::rhinoio_object_data ? read() : nullptr);
    // If closing fails, the unique_ptr frees an object that was already read.
    if (!archive.EndRead3dmChunk())
        return nullptr;
    return object.release();
}

} // namespace

bool ON_3dmV1GeometryReader::BeginChunk(ON_BinaryArchive& archive, unsigned int typecode)
{
    unsigned int found = 0;
    int64_t value = 0;
    // Each chunk before the wanted one is opened and skipped. A failed peek means none is left and
    // gives false.
    while (archive.PeekChunkTypecode(found)) {
        if (!archive.BeginRead3dmChunk(found, value))
            return false;
        // On a match the chunk stays open, and the caller must end it.
        if (found == typecode)
            return true;
        // Chunks with short_bit set are not ended here.
        if (!(found & ON_3dmTypecode::short_bit) && !archive.EndRead3dmChunk())
            return false;
    }
    return false;
}

bool ON_3dmV1GeometryReader::ReadText(ON_BinaryArchive& archive, int size, ON_wString& text)
{
    // The size is checked against the bytes left before the buffer is allocated.
    if (size < 0 || size_t(size) > archive.BytesLeft())
        return false;
    std::string bytes(size_t(size), '\0');
    if (!archive.ReadByte(bytes.size(), bytes.data()))
        return false;
    // Only trailing zero bytes are dropped; zeros inside the text are kept.
    while (!bytes.empty() && bytes.back() == '\0')
        bytes.pop_back();
    text.Destroy();
    for (const char c : bytes)
        text += wchar_t(static_cast<unsigned char>(c));
    return true;
}

bool ON_3dmV1GeometryReader::ReadString(ON_BinaryArchive& archive, ON_wString& text)
{
    int size = 0;
    return archive.ReadInt(size) && ReadText(archive, size, text);
}

ON_NurbsCurve* ON_3dmV1GeometryReader::ReadSpline(ON_BinaryArchive& archive)
{
    int dim = 0, is_rat = 0, order = 0, cv_count = 0, closed = 0, form = 0;
    // The checks require dimension 2 or 3, rational flag 0 to 2, order at least 2, at least order
    // control points and a closed flag of 0 to 2. form is read without a range check.
    if (!ReadSignedChar(archive, dim) || (dim != 2 && dim != 3) || !ReadSignedChar(archive, is_rat) ||
        is_rat < 0 || is_rat > 2 || !ReadSignedChar(archive, order) || order < 2 ||
        !ReadUnsignedShort(archive, cv_count) || cv_count < order || !ReadSignedChar(archive, closed) ||
        closed < 0 || closed > 2 || !ReadSignedChar(archive, form))
        return nullptr;
    double box[6];
    const int cv_size = dim + (is_rat ? 1 : 0);
    // The bounding box takes 2 * dim doubles. Fits checks only the control point doubles: 10
    // rational 3-D points need 320 bytes.
    if (!archive.ReadDouble(size_t(2 * dim), box) || !Fits(archive, double(cv_count) * cv_size, 8))
        return nullptr;
    auto curve = std::make_unique<ON_NurbsCurve>(dim, is_rat != 0, order, cv_count);
    int clamped = 0;
    // Only splines of order above 2 store a clamped flag. Order 2 splines read every knot.
    if ((order > 2 && !ReadSignedChar(archive, clamped)) || !ReadSplineKnots(archive, *curve, clamped))
        return nullptr;
    for (int i = 0; i < cv_count; ++i) {
        if (!archive.ReadDouble(size_t(cv_size), curve->CV(i)))
            return nullptr;
        // Any nonzero rational flag converts the stored Euclidean points.
        if (is_rat)
            MakeHomogeneous(curve->CV(i), dim);
    }
    // Some of the first writers stored lines with negated, decreasing knots.
    if (order == 2 && cv_count == 2 && curve->m_knot[0] > curve->m_knot[1]) {
        curve->m_knot[0] = -curve->m_knot[0];
        curve->m_knot[1] = -curve->m_knot[1];
    }
    return curve.release();
}

ON_Curve* ON_3dmV1GeometryReader::ReadCurve(ON_BinaryArchive& archive)
{
    int dim = 0, closed = 0;
    short segment_count = 0;
    double box[6];
    // The closed flag must be -1 to 2 and there must be at least one segment. The 2 * dim double
    // box that follows is not kept.
    if (!ReadSignedChar(archive, dim) || (dim != 2 && dim != 3) || !ReadSignedChar(archive, closed) ||
        closed < -1 || closed > 2 || !archive.ReadShort(segment_count) || segment_count < 1 ||
        !archive.ReadDouble(size_t(2 * dim), box))
        return nullptr;
    auto poly = std::make_unique<ON_PolyCurve>();
    for (int i = 0; i < segment_count; ++i) {
        unsigned int typecode = 0;
        int64_t length = 0;
        if (!archive.BeginRead3dmChunk(typecode, length))
            return nullptr;
        // A segment chunk of another typecode, or a spline that fails, aborts the whole curve once
        // its chunk is closed.
        ON_NurbsCurve* spline = typecode == v1::legacy_spl ? ReadSplineChunk(archive) : nullptr;
        if (!archive.EndRead3dmChunk() || !spline) {
            delete spline;
            return nullptr;
        }
        // The poly curve takes ownership of each segment.
        poly->Append(LineOrSpline(spline));
    }
    // A single segment is detached, so destroying the poly curve leaves it alone, and it is
    // returned by itself.
    if (poly->Count() > 1)
        return poly.release();
    ON_Curve* segment = poly->m_segment[0];
    poly->m_segment[0] = nullptr;
    return segment;
}

ON_NurbsSurface* ON_3dmV1GeometryReader::ReadSurface(ON_BinaryArchive& archive)
{
    // The outer surface chunk is found first. If its stuff chunk is missing, the outer chunk is
    // still closed and null is returned.
    if (!BeginChunk(archive, v1::legacy_srf))
        return nullptr;
    std::unique_ptr<ON_NurbsSurface> surface;
    if (BeginChunk(archive, v1::legacy_srfstuff)) {
        int dim = 0, form = 0, degree[2] = {0, 0}, spans[2] = {0, 0}, rat[2] = {0, 0}, flags[4];
        bool ok = ReadSignedChar(archive, dim) && (dim == 2 || dim == 3) && ReadSignedChar(archive, form) &&
                  ReadSignedChar(archive, degree[0]) && degree[0] >= 1 &&
                  ReadSignedChar(archive, degree[1]) && degree[1] >= 1 &&
                  ReadUnsignedShort(archive, spans[0]) && spans[0] >= 1 &&
                  ReadUnsignedShort(archive, spans[1]) && spans[1] >= 1 && ReadSignedChar(archive, rat[0]) &&
                  ReadSignedChar(archive, rat[1]);
        for (int k = 0; ok && k < 4; ++k) // closed in u, v (0 to 2); singular in u, v (0 to 3)
            ok = ReadSignedChar(archive, flags[k]) && flags[k] >= 0 && flags[k] <= (k < 2 ? 2 : 3);
        double box[6];
        ok = ok && archive.ReadDouble(size_t(2 * dim), box);
        // Rational either way: 1 stores Euclidean control points, 2 homogeneous
        // ones; the flag of the second direction wins.
        int is_rat = 0;
        // For example, flags {1, 2} give 2, and flags {2, 0} also give 2.
        for (const int r : rat)
            if (r == 1 || r == 2)
                is_rat = r;
        const int order[2] = {degree[0] + 1, degree[1] + 1};
        // Counts are degree plus spans: degree 3 with 4 spans gives order 4, 7 control points and
        // 4 + 7 - 2 = 9 knots.
        const int count[2] = {degree[0] + spans[0], degree[1] + spans[1]};
        const int cv_size = dim + (is_rat ? 1 : 0);
        // Only the control point doubles are checked, computed in double to avoid overflow.
        ok = ok && Fits(archive, double(count[0]) * count[1] * cv_size, 8);
        if (ok) {
            surface =
                std::make_unique<ON_NurbsSurface>(dim, is_rat != 0, order[0], order[1], count[0], count[1]);
            ok = archive.ReadDouble(size_t(order[0] + count[0] - 2), surface->m_knot[0]) &&
                 archive.ReadDouble(size_t(order[1] + count[1] - 2), surface->m_knot[1]);
            for (int i = 0; ok && i < count[0]; ++i) {
                for (int j = 0; ok && j < count[1]; ++j) {
                    ok = archive.ReadDouble(size_t(cv_size), surface->CV(i, j));
                    // Points under flag 2 are already homogeneous and are read unchanged.
                    if (ok && is_rat == 1)
                        MakeHomogeneous(surface->CV(i, j), dim);
                }
            }
        }
        // The stuff chunk is ended before ok is tested, and any failure drops the partial surface.
        // The outer chunk is then ended too.
        if (!archive.EndRead3dmChunk() || !ok)
            surface.reset();
    }
    if (!archive.EndRead3dmChunk())
        return nullptr;
    return surface.release();
}

ON_Mesh* ON_3dmV1GeometryReader::ReadMesh(ON_BinaryArchive& archive)
{
    int point_count = 0, face_count = 0, has_normals = 0, has_texture = 0;
    ON_3dPoint box_min, box_max;
    if (!archive.ReadInt(point_count) || point_count <= 0 || !archive.ReadInt(face_count) ||
        face_count <= 0 || !archive.ReadInt(has_normals) || !archive.ReadInt(has_texture) ||
        !archive.ReadPoint(box_min) || !archive.ReadPoint(box_max))
        return nullptr;
    // From 65535 points on, face indices are stored as 4-byte ints; below that, as 2-byte unsigned
    // shorts.
    const bool wide = point_count >= 65535;
    // Bytes needed are 6 per vertex, 8 or 16 per face, 3 per normal and 4 per texture point. For
    // example, 100 points, 50 faces and normals need 600 + 400 + 300 = 1300.
    const double bytes = 6.0 * point_count + (wide ? 16.0 : 8.0) * face_count +
                         (has_normals ? 3.0 : 0.0) * point_count + (has_texture ? 4.0 : 0.0) * point_count;
    if (!Fits(archive, bytes, 1))
        return nullptr;
    auto mesh = std::make_unique<ON_Mesh>(face_count, point_count, has_normals != 0, has_texture != 0);
    // Coordinates are quantised over the bounding box, so 0 maps to box_min and 65535 to box_max.
    // With x from 0 to 65.535 the step is 0.001, and a stored 1000 gives 1.0.
    const ON_3dVector step = (box_max - box_min) / 65535.0;
    mesh->m_V.SetCount(point_count);
    for (int i = 0; i < point_count; ++i) {
        short xyz[3];
        if (!archive.ReadByte(6, xyz))
            return nullptr;
        mesh->m_V[i] = ON_3fPoint(float(step.x * static_cast<unsigned short>(xyz[0]) + box_min.x),
                                  float(step.y * static_cast<unsigned short>(xyz[1]) + box_min.y),
                                  float(step.z * static_cast<unsigned short>(xyz[2]) + box_min.z));
    }
    mesh->m_F.SetCount(face_count);
    for (int i = 0; i < face_count; ++i) {
        int* vi = mesh->m_F[i].vi;
        if (wide) {
            if (!archive.ReadInt(4, vi))
                return nullptr;
            // Wide faces are read straight into vi, skipping the 16-bit conversion.
            continue;
        }
        short abcd[4];
        if (!archive.ReadByte(8, abcd))
            return nullptr;
        for (int k = 0; k < 4; ++k)
            vi[k] = static_cast<unsigned short>(abcd[k]);
    }
    if (has_normals) {
        mesh->m_N.SetCount(point_count);
        for (int i = 0; i < point_count; ++i) {
            signed char n[3];
            if (!archive.ReadByte(3, n))
                return nullptr;
            // Signed bytes are scaled by 1/127, so 127 gives 1.0 and -127 gives -1.0.
            mesh->m_N[i] = ON_3fVector(float(n[0] / 127.0), float(n[1] / 127.0), float(n[2] / 127.0));
        }
    }
    if (has_texture) {
        mesh->m_T.SetCount(point_count);
        for (int i = 0; i < point_count; ++i) {
            unsigned short uv[2];
            if (!archive.ReadByte(4, uv))
                return nullptr;
            // Texture coordinates are scaled into 0 to 1, so 65535 gives 1.0.
            mesh->m_T[i] = ON_2fPoint(float(uv[0] / 65535.0), float(uv[1] / 65535.0));
        }
    }
    return mesh.release();
}

ON_NurbsCurve* ON_3dmV1GeometryReader::ReadToolkitCurve(ON_BinaryArchive& archive)
{
    return InToolkitDataChunk<ON_NurbsCurve>(archive, [&]() -> ON_NurbsCurve* {
        int dim = 0, is_rat = 0, order = 0, cv_count = 0, flag = 0;
        // The final flag must be 0.
        if (!ReadToolkitHeader(archive, dim, is_rat) || !archive.ReadInt(order) || order < 2 ||
            !archive.ReadInt(cv_count) || cv_count < order || !archive.ReadInt(flag) || flag != 0)
            return nullptr;
        const int cv_size = dim + is_rat;
        // This check covers the control point doubles and the order + cv_count - 2 knots together.
        if (!Fits(archive, double(cv_count) * cv_size + order + cv_count - 2, 8))
            return nullptr;
        auto curve = std::make_unique<ON_NurbsCurve>(dim, is_rat != 0, order, cv_count);
        // The knots and then all control points are read as stored, with no homogeneous
        // conversion.
        if (!archive.ReadDouble(size_t(order + cv_count - 2), curve->m_knot) ||
            !archive.ReadDouble(size_t(cv_count) * size_t(cv_size), curve->m_cv))
            return nullptr;
        return curve.release();
    });
}

ON_NurbsSurface* ON_3dmV1GeometryReader::ReadToolkitSurface(ON_BinaryArchive& archive)
{
    return InToolkitDataChunk<ON_NurbsSurface>(archive, [&]() -> ON_NurbsSurface* {
        int dim = 0, is_rat = 0, order[2] = {0, 0}, count[2] = {0, 0}, flag = 0;
        // Orders must be at least 2 and counts at least the order in each direction, followed by a
        // flag that must be 0.
        if (!ReadToolkitHeader(archive, dim, is_rat) || !archive.ReadInt(2, order) || order[0] < 2 ||
            order[1] < 2 || !archive.ReadInt(2, count) || count[0] < order[0] || count[1] < order[1] ||
            !archive.ReadInt(flag) || flag != 0)
            return nullptr;
        const int cv_size = dim + is_rat;
        // Only the control point doubles are checked here; the knots are read afterwards.
        if (!Fits(archive, double(count[0]) * count[1] * cv_size, 8))
            return nullptr;
        auto surface =
            std::make_unique<ON_NurbsSurface>(dim, is_rat != 0, order[0], order[1], count[0], count[1]);
        bool ok = archive.ReadDouble(size_t(order[0] + count[0] - 2), surface->m_knot[0]) &&
                  archive.ReadDouble(size_t(order[1] + count[1] - 2), surface->m_knot[1]);
        for (int i = 0; ok && i < count[0]; ++i)
            for (int j = 0; ok && j < count[1]; ++j)
                ok = archive.ReadDouble(size_t(cv_size), surface->CV(i, j));
        return ok ? surface.release() : nullptr;
    });
}
