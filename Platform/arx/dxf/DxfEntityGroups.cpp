/*
 * Collects the groups of one entity and answers lookups by code without scanning. start resets the
 * state and moves to a new entity number. add borrows the first run where it lies, and once a
 * second run comes it copies everything through keep. For each code, add records in m_first the
 * index of its first group, stamped with the entity number, so entries left by earlier entities no
 * longer match and need no clearing. The typed readers all go through find; a bad number throws
 * DxfError.
 */
#include "DxfEntityGroups.h"

#include "AcDbCurve.h"

void DxfEntityGroups::start(std::string_view type, std::size_t line)
{
    m_type = type;
    m_line = line;
    m_run = {};
    m_groups.clear();
    m_kept = false;
    // After 2^32 - 1 entities the counter wraps to 0, which is also the stamp of a fresh entry,
    // and old stamps could match again. So the table is cleared and counting restarts at 1.
    if (++m_entity == 0) {
        // The numbers went round: old entries must not count again.
        m_first.assign(kCodes, First{});
        m_entity = 1;
    }
}

void DxfEntityGroups::add(std::span<const DxfGroup> run)
{
    // This is the run's offset in the combined sequence, taken before the append so that the
    // recorded indices point into groups() afterwards. With a first run of 3 groups, a second
    // run's groups get indices 3 and 4.
    const std::size_t first = groups().size();
    if (!m_kept && m_run.empty()) {
        m_run = run;
    } else {
        keep();
        m_groups.insert(m_groups.end(), run.begin(), run.end());
    }
    for (std::size_t i = 0; i < run.size(); ++i) {
        const int code = run[i].code;
        // A code already stamped with this entity keeps its earlier index, so find returns the
        // first group of a repeated code.
        if (code >= 0 && code < kCodes && m_first[code].entity != m_entity)
            m_first[code] = {m_entity, static_cast<std::uint32_t>(first + i)};
    }
}

void DxfEntityGroups::keep()
{
    if (m_kept)
        return;
    m_groups.assign(m_run.begin(), m_run.end());
    m_run = {};
    m_kept = true;
}

const DxfGroup* DxfEntityGroups::findUnindexed(int code) const
{
    for (const DxfGroup& g : groups())
        if (g.code == code)
            return &g;
    return nullptr;
}

std::string_view DxfEntityGroups::handle() const
{
    return text(5);
}

double DxfEntityGroups::real(int code, double absent) const
{
    const DxfGroup* g = find(code);
    return g ? g->real() : absent;
}

long long DxfEntityGroups::integer(int code, long long absent) const
{
    const DxfGroup* g = find(code);
    return g ? g->integer() : absent;
}

long long DxfEntityGroups::integerIn(int code, long long absent, long long low, long long high) const
{
    const DxfGroup* g = find(code);
    if (!g)
        return absent;
    const long long v = g->integer();
    if (v < low || v > high)
        throw DxfError(g->line, "group " + std::to_string(code) + " value " + std::to_string(v) +
                                    " outside " + std::to_string(low) + ".." + std::to_string(high));
    return v;
}

std::string_view DxfEntityGroups::text(int code, std::string_view absent) const
{
    const DxfGroup* g = find(code);
    return g ? g->value : absent;
}

AcGePoint3d DxfEntityGroups::point(int code) const
{
    return {real(code), real(code + 10), real(code + 20)};
}

AcGeVector3d DxfEntityGroups::extrusion() const
{
    const AcGePoint3d n = point(210);
    // point(210) gives 0 for a missing 230. Using 1.0 instead means that a file with no extrusion
    // groups yields +Z.
    const AcGeVector3d v(n.x, n.y, find(230) ? n.z : 1.0);
    const double length = v.length();
    // A zero vector, such as all three groups given as 0, falls back to +Z instead of being
    // divided by zero.
    return length > 1e-12 ? v * (1.0 / length) : AcGeVector3d::kZAxis;
}

AcGePoint3d DxfEntityGroups::toWorld(const AcGePoint3d& p, const AcGeVector3d& normal)
{
    // For the +Z normal the object and world systems coincide.
    if (normal.isEqualTo(AcGeVector3d::kZAxis))
        return p;
    AcGeVector3d ax;
    AcGeVector3d ay;
    AcDbCurve::planeAxes(normal, ax, ay);
    return AcGePoint3d::kOrigin + ax * p.x + ay * p.y + normal * p.z;
}
