/*
 * Builds plane faces, reads them from their primitive text and moves them. parse splits the text
 * into words with ArxPrimitiveText, chooses the form by its first word in any letter case, and
 * hands the numbers to polygon or disc, the only places a face is made. A disc has no corners,
 * which is what isDisc tests.
 */
#include "ArxPlaneFace.h"

#include "ArxPrimitiveText.h"

ArxPlaneFace ArxPlaneFace::polygon(std::vector<AcGePoint3d> corners)
{
    ArxPlaneFace face;
    face.m_corners = std::move(corners);
    return face;
}

ArxPlaneFace ArxPlaneFace::disc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
{
    ArxPlaneFace face;
    face.m_center = center;
    // The normal is stored at unit length whatever length it came with, so parse and transformed
    // may pass any nonzero vector.
    face.m_normal = AcGeVector3d(normal).normalize();
    face.m_radius = radius;
    return face;
}

std::optional<ArxPlaneFace> ArxPlaneFace::parse(std::string_view text, std::string& error)
{
    const std::vector<std::string_view> parts = ArxPrimitiveText::words(text);
    double v[3];
    if (!parts.empty() && ArxPrimitiveText::sameWord(parts[0], "POLYGON")) {
        std::vector<AcGePoint3d> corners;
        // Every word after POLYGON must be exactly three comma-separated numbers; one bad word
        // rejects the whole face.
        for (std::size_t i = 1; i < parts.size(); ++i) {
            if (!ArxPrimitiveText::numbers(parts[i], v, 3)) {
                error = "POLYGON: malformed numbers";
                return std::nullopt;
            }
            corners.emplace_back(v[0], v[1], v[2]);
        }
        if (corners.size() < 3) {
            error = "POLYGON: fewer than three corners";
            return std::nullopt;
        }
        return polygon(std::move(corners));
    }
    if (!parts.empty() && ArxPrimitiveText::sameWord(parts[0], "DISC")) {
        double n[3];
        double r = 0.0;
        // DISC needs exactly three more words: the centre, the normal and a single radius number.
        if (parts.size() != 4 || !ArxPrimitiveText::numbers(parts[1], v, 3) ||
            !ArxPrimitiveText::numbers(parts[2], n, 3) || !ArxPrimitiveText::numbers(parts[3], &r, 1)) {
            error = "DISC: malformed numbers";
            return std::nullopt;
        }
        const AcGeVector3d normal(n[0], n[1], n[2]);
        // A zero or negative radius is refused, and a zero normal is refused because it cannot be
        // brought to unit length.
        if (!(r > 0.0) || normal.isZeroLength()) {
            error = "DISC: the radius must be positive and the normal of some length";
            return std::nullopt;
        }
        return disc(AcGePoint3d(v[0], v[1], v[2]), normal, r);
    }
    error = "not a plane face (POLYGON or DISC)";
    return std::nullopt;
}

ArxPlaneFace ArxPlaneFace::transformed(const AcGeMatrix3d& matrix) const
{
    if (!isDisc()) {
        std::vector<AcGePoint3d> corners;
        corners.reserve(m_corners.size());
        for (const AcGePoint3d& p : m_corners)
            corners.push_back(matrix * p);
        return polygon(std::move(corners));
    }
    // The scale is the length the matrix gives the unit x axis, so under a uniform scale of 2 a
    // radius of 3 becomes 6; this is why only uniform scales are accepted.
    const double scale = (matrix * AcGeVector3d::kXAxis).length();
    return disc(matrix * m_center, matrix * m_normal, m_radius * scale);
}
