/*
 * Implements an ellipse entity that stores its arc as start and end parameters, converts between
 * angles and parameters, measures arc length, moves under similarity matrices, and reads and
 * writes itself as a DXF ELLIPSE. set checks and stores the axes and ratio first, then converts
 * the given angles with paramAtAngle, which reads the ratio just stored, and finally lifts the end
 * parameter above the start. The reader therefore calls set twice: once to fix the axes so that
 * angleAtParam can use the ratio, then again with the file's parameters turned into angles. Reader
 * and writer are registered during static initialisation through kRegistered.
 */
#include "AcDbEllipse.h"

#include <cmath>

#include "DxfDrawingReader.h"
#include "DxfDrawingWriter.h"

ARX_DEFINE_MEMBERS(AcDbEllipse, AcDbCurve, L"ELLIPSE")

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

// The angle of (x, y) nearest to the reference: an angle and its parameter
// lie in the same quadrant, so they share the turn.
double inTurnOf(double reference, double y, double x)
{
    // std::remainder keeps the difference within half a turn, so the result is the atan2 angle
    // moved into the turn around the reference. With ratio 1 and reference 7.0, atan2 gives about
    // 0.7168; 0.7168 - 7.0 is about -2π, whose remainder is about 0, so the result stays 7.0.
    return reference + std::remainder(std::atan2(y, x) - reference, kTurn);
}

std::unique_ptr<AcDbEntity> readEllipse(const DxfEntityGroups& e, DxfDrawingReader& reader)
{
    // The file gives the parameters of the ends (41, 42); the ellipse takes angles.
    auto ellipse = reader.make<AcDbEllipse>();
    const AcGeVector3d normal = e.extrusion();
    const AcGeVector3d major = e.point(11).asVector();
    const double ratio = e.real(40, 1.0);
    // This first call uses the default angles and only checks and stores the axes; on failure the
    // entity is dropped and the reader gets null.
    if (ellipse->set(e.point(10), normal, major, ratio) != Acad::eOk) {
        reader.warn("line " + std::to_string(e.line()) + ": ELLIPSE " + std::string(e.handle()) +
                    " has no valid axes; skipped");
        return nullptr;
    }
    // Missing ends default to 0 and a full turn, which gives the whole ellipse; the 1e6 bound
    // turns absurd parameters into a skip rather than an arc.
    const double start = e.real(41, 0.0);
    const double end = e.real(42, kTurn);
    if (!std::isfinite(start) || !std::isfinite(end) || std::abs(start) > 1e6 || std::abs(end) > 1e6) {
        reader.warn("line " + std::to_string(e.line()) + ": ELLIPSE " + std::string(e.handle()) +
                    " has start or end parameters out of range; skipped");
        return nullptr;
    }
    // Group 41 and 42 values are parameters, but set takes angles, so they go through angleAtParam
    // with the ratio stored by the first call, and set turns them back into parameters.
    ellipse->set(e.point(10), normal, major, ratio, ellipse->angleAtParam(start), ellipse->angleAtParam(end));
    return ellipse;
}

void writeEllipse(const AcDbEntity& entity, DxfDrawingWriter& w)
{
    // The writer is registered for AcDbEllipse::desc(), which is what this cast relies on.
    const auto& ellipse = static_cast<const AcDbEllipse&>(entity);
    DxfGroupWriter& out = w.out();
    out.text(100, "AcDbEllipse");
    out.point(10, ellipse.center());
    out.vector(11, ellipse.majorAxis());
    out.vector(210, ellipse.normal());
    out.real(40, ellipse.radiusRatio());
    // Parameters, not angles, are written to 41 and 42, which is what readEllipse expects back.
    out.real(41, ellipse.startParam());
    out.real(42, ellipse.endParam());
}

const bool kRegistered = DxfDrawingReader::registerEntityReader("ELLIPSE", readEllipse) &&
                         DxfDrawingWriter::registerEntityWriter(AcDbEllipse::desc(), writeEllipse);

} // namespace

AcDbEllipse::AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                         const AcGeVector3d& majorAxis, double radiusRatio, double startAngle,
                         double endAngle)
{
    set(center, unitNormal, majorAxis, radiusRatio, startAngle, endAngle);
}

Acad::ErrorStatus AcDbEllipse::set(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                                   const AcGeVector3d& majorAxis, double radiusRatio, double startAngle,
                                   double endAngle)
{
    // The write check comes first, and nothing is stored before every check below passes, so a
    // rejected call leaves the ellipse unchanged.
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    const double major = majorAxis.length();
    const double normalLength = unitNormal.length();
    // Each test is written so that NaN fails it. Perpendicularity is judged relative to both
    // lengths, so a long major axis with a tiny tilt still passes.
    if (!(major > AcGeContext::gTol.equalVector()) || !std::isfinite(major) || !(normalLength > 0.0) ||
        !std::isfinite(normalLength) || !(radiusRatio > 0.0 && radiusRatio <= 1.0) ||
        std::abs(majorAxis.dotProduct(unitNormal)) > 1e-9 * major * normalLength ||
        !std::isfinite(startAngle) || !std::isfinite(endAngle))
        return Acad::eInvalidInput;
    m_center = center;
    // Only the normal is scaled to unit length; the major axis keeps its length, because it
    // carries the major radius.
    m_normal = unitNormal * (1.0 / normalLength);
    m_major = majorAxis;
    m_ratio = radiusRatio;
    // m_ratio must already be stored here, because paramAtAngle reads it.
    m_startParam = paramAtAngle(startAngle);
    m_endParam = paramAtAngle(endAngle);
    // The end is taken above the start, a full turn when they meet.
    const double span = std::fmod(std::fmod(m_endParam - m_startParam, kTurn) + kTurn, kTurn);
    m_endParam = m_startParam + (span <= 1e-12 ? kTurn : span);
    return Acad::eOk;
}

AcGeVector3d AcDbEllipse::minorAxis() const
{
    // Because the normal is unit length and at right angles to the major axis, the cross product
    // has the major axis's length, and the ratio scales it to the minor radius.
    return m_normal.crossProduct(m_major) * m_ratio;
}

double AcDbEllipse::paramAtAngle(double angle) const
{
    // For a point at angle θ, tan t = tan θ / ratio. With ratio 0.5 and θ = π/4, atan2(0.707,
    // 0.354) gives t ≈ 1.107. inTurnOf then keeps t in the same turn as θ.
    return inTurnOf(angle, std::sin(angle), m_ratio * std::cos(angle));
}

double AcDbEllipse::angleAtParam(double param) const
{
    // This is the inverse of paramAtAngle: the point at parameter t lies at the angle
    // atan2(ratio·sin t, cos t), kept in the turn of t.
    return inTurnOf(param, m_ratio * std::sin(param), std::cos(param));
}

Adesk::Boolean AcDbEllipse::isClosed() const
{
    // The 1e-12 slack matches the span set stores for ends that meet, so that span of a full turn
    // counts as closed.
    return m_endParam - m_startParam >= kTurn - 1e-12;
}

Acad::ErrorStatus AcDbEllipse::getStartParam(double& param) const
{
    param = m_startParam;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getEndParam(double& param) const
{
    param = m_endParam;
    return Acad::eOk;
}

AcGePoint3d AcDbEllipse::pointAt(double param) const
{
    return m_center + m_major * std::cos(param) + minorAxis() * std::sin(param);
}

double AcDbEllipse::distAt(double param) const
{
    // Gauss-Legendre quadrature of the speed over pieces of at most 1/64 turn.
    static constexpr double kNodes[4] = {-0.8611363115940526, -0.3399810435848563, 0.3399810435848563,
                                         0.8611363115940526};
    static constexpr double kWeights[4] = {0.3478548451374538, 0.6521451548625461, 0.6521451548625461,
                                           0.3478548451374538};
    const double span = param - m_startParam;
    // A span of π gives ceil(π / (2π/64)) = 32 pieces; a span of 0 still gives one piece of width
    // 0, and so a length of 0.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(span) / (kTurn / 64.0))));
    const double a = m_major.length();
    const double b = a * m_ratio;
    const double h = span / pieces;
    double length = 0.0;
    for (int i = 0; i < pieces; ++i) {
        const double mid = m_startParam + h * (i + 0.5);
        for (int k = 0; k < 4; ++k) {
            const double t = mid + 0.5 * h * kNodes[k];
            // The speed along the curve is |dP/dt| = hypot(a sin t, b cos t). Each node is
            // weighted by half the piece width; a parameter below the start makes h negative, and
            // so the sum negative.
            length += kWeights[k] * 0.5 * h * std::hypot(a * std::sin(t), b * std::cos(t));
        }
    }
    return length;
}

Acad::ErrorStatus AcDbEllipse::transformBy(const AcGeMatrix3d& matrix)
{
    // A similarity keeps the ratio and the parameters of every point.
    if (Acad::ErrorStatus es = checkConformal(matrix); es != Acad::eOk)
        return es;
    // After the conformal check the ratio and the parameters can stay as they are; only the centre
    // and the major axis move, and the normal is turned by movedNormal.
    m_center = matrix * m_center;
    m_major = matrix * m_major;
    m_normal = movedNormal(matrix, m_normal);
    return Acad::eOk;
}
