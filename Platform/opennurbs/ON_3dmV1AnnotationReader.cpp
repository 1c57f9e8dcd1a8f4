/*
 * Turns version 1 annotation records into version 2 annotation objects. Read checks the typecode,
 * reads the record version and a kind, and then hands off to a reader for text blocks, leaders or
 * dimensions. Each of these reads a plane and then points, texts or values in the stored order. It
 * returns a new object that the caller owns, or null after a failed read. Fields that are stored
 * but not kept are still read, so the archive stays on the next value.
 */
#include "ON_3dmV1AnnotationReader.h"

#include "ON_3dmV1GeometryReader.h"
#include "ON_AngularDimension.h"
#include "ON_BinaryArchive.h"
#include "ON_Leader.h"
#include "ON_LinearDimension.h"
#include "ON_RadialDimension.h"
#include "ON_TextEntity.h"

#include <cmath>
#include <memory>

namespace {

constexpr unsigned int text_block = 0x00200004u;
constexpr unsigned int leader = 0x00200005u;
constexpr unsigned int linear_dimension = 0x00200006u;
constexpr unsigned int radial_dimension = 0x00200008u;

// Kinds the first writers gave their dimensions.
enum { horizontal = 2, vertical = 3, rotated = 5, diameter = 7, linear = 10 };

// Origin, x and y axes; coordinates beyond 1e10 (garbage in some files) fall
// back to those of the world plane, as later versions read them.
bool ReadPlane(ON_BinaryArchive& archive, ON_Plane& plane)
{
    double v[9];
    if (!archive.ReadDouble(9, v))
        return false;
    // The fallback is the world plane: origin 0,0,0, x axis 1,0,0 and y axis 0,1,0.
    const double fallback[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // The negated test also catches NaN, which fails every comparison. So an origin x of 3e12
    // becomes 0, and an x axis of NaN,0,0 becomes 1,0,0.
    for (int k = 0; k < 9; ++k)
        if (!(std::fabs(v[k]) <= 1e10))
            v[k] = fallback[k];
    plane.CreateFromFrame(ON_3dPoint(v[0], v[1], v[2]), ON_3dVector(v[3], v[4], v[5]),
                          ON_3dVector(v[6], v[7], v[8]));
    return true;
}

// Points stored with three coordinates, of which the plane keeps two.
bool ReadPoints(ON_BinaryArchive& archive, int count, ON_2dPointArray& points)
{
    // Each point takes three doubles, 24 bytes, so with 100 bytes left at most 4 points are
    // accepted. The check comes before anything is emptied or read.
    if (count < 0 || size_t(count) > archive.BytesLeft() / 24)
        return false;
    points.Empty();
    for (int i = 0; i < count; ++i) {
        double p[3];
        if (!archive.ReadDouble(3, p))
            return false;
        // The z coordinate is dropped.
        points.Append(ON_2dPoint(p[0], p[1]));
    }
    return true;
}

// User text, displayed text, user-positioned flag, then two flags not kept.
bool ReadDimensionTexts(ON_BinaryArchive& archive, ON_Annotation& dimension)
{
    int positioned = 0, flags[2];
    if (!ON_3dmV1GeometryReader::ReadString(archive, dimension.m_usertext) ||
        !ON_3dmV1GeometryReader::ReadString(archive, dimension.m_defaulttext) ||
        !archive.ReadInt(positioned) || !archive.ReadInt(2, flags))
        return false;
    dimension.m_userpositionedtext = positioned != 0;
    return true;
}

ON_Annotation* ReadTextBlock(ON_BinaryArchive& archive, int version)
{
    auto text = std::make_unique<ON_TextEntity>();
    int flags[2];
    double extra[2];
    // Only record versions 1 and 2 are read. The two flag ints are read and discarded.
    if ((version != 1 && version != 2) || !ReadPlane(archive, text->m_plane) ||
        !ON_3dmV1GeometryReader::ReadString(archive, text->m_usertext) || !archive.ReadInt(2, flags) ||
        !ON_3dmV1GeometryReader::ReadString(archive, text->m_facename) ||
        !archive.ReadInt(text->m_fontweight) || !archive.ReadDouble(text->m_height))
        return nullptr;
    // The first record version wrote two doubles too many.
    if (version == 1 && !archive.ReadDouble(2, extra))
        return nullptr;
    // A text block with empty user text gives null, and the unique_ptr frees it.
    return text->m_usertext.IsEmpty() ? nullptr : text.release();
}

ON_Annotation* ReadLeader(ON_BinaryArchive& archive)
{
    auto annotation = std::make_unique<ON_Leader>();
    int flags[2], count = 0;
    // count must be at least 2 before ReadPoints runs. ReadPoints then bounds it against the bytes
    // left.
    if (!ReadPlane(archive, annotation->m_plane) || !archive.ReadInt(2, flags) || !archive.ReadInt(count) ||
        count < 2 || !ReadPoints(archive, count, annotation->m_points))
        return nullptr;
    return annotation.release();
}

ON_Annotation* ReadDimension(ON_BinaryArchive& archive, unsigned int typecode, int kind)
{
    std::unique_ptr<ON_Annotation> dimension;
    int point_count = 5;
    // Linear dimensions store 11 points; radial and angular ones store 5.
    if (typecode == linear_dimension) {
        dimension = std::make_unique<ON_LinearDimension>();
        // Horizontal, vertical, rotated and linear kinds become dtDimLinear. Any other kind, say
        // 4, becomes dtDimAligned.
        const bool linear_kind = kind == horizontal || kind == vertical || kind == rotated || kind == linear;
        dimension->m_type = linear_kind ? ON::dtDimLinear : ON::dtDimAligned;
        point_count = 11;
    } else if (typecode == radial_dimension) {
        dimension = std::make_unique<ON_RadialDimension>();
        dimension->m_type = kind == diameter ? ON::dtDimDiameter : ON::dtDimRadius;
    } else {
        // Any other typecode within IsAnnotation's range that is not a text block or a leader is
        // read as an angular dimension.
        dimension = std::make_unique<ON_AngularDimension>();
    }
    if (!ReadPlane(archive, dimension->m_plane))
        return nullptr;
    // Only angular dimensions store an angle, a radius and four distances between the plane and
    // the points.
    if (auto* angular = ON_AngularDimension::Cast(dimension.get())) {
        double distances[4]; // from the apex to the dimensioned lines, not kept
        if (!archive.ReadDouble(angular->m_angle) || !archive.ReadDouble(angular->m_radius) ||
            !archive.ReadDouble(4, distances))
            return nullptr;
    }
    if (!ReadPoints(archive, point_count, dimension->m_points) || !ReadDimensionTexts(archive, *dimension))
        return nullptr;
    return dimension.release();
}

} // namespace

bool ON_3dmV1AnnotationReader::IsAnnotation(unsigned int typecode)
{
    // A plain range test over the typecodes above, so values lying between them pass too.
    return typecode >= text_block && typecode <= radial_dimension;
}

ON_Annotation* ON_3dmV1AnnotationReader::Read(ON_BinaryArchive& archive, unsigned int typecode)
{
    int version = 0, kind = 0;
    // The typecode is tested before any read, so an unknown typecode consumes nothing. Version and
    // kind are always read next, even for records that ignore the kind.
    if (!IsAnnotation(typecode) || !archive.ReadInt(version) || !archive.ReadInt(kind))
        return nullptr;
    // Text blocks check their own version. Leaders and dimensions accept only version 1.
    if (typecode == text_block)
        return ReadTextBlock(archive, version);
    if (version != 1)
        return nullptr;
    return typecode == leader ? ReadLeader(archive) : ReadDimension(archive, typecode, kind);
}
