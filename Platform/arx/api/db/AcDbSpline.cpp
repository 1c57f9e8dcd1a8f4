/*
 * Reads and writes SPLINE entities and keeps the spline either as NURBS data that passed
 * isValidNurbsData or as a null curve. Both constructors and setFitData go through setNurbsData,
 * which clears the fit data and, on invalid input, the whole curve. setFitData converts fit points
 * through ArxFitSpline and records the fit points and tangents only afterwards, because
 * setNurbsData erases them. Points come from de Boor's algorithm over the domain
 * knots[degree]..knots[n], and lengths from chords sampled along it.
 */
#include "AcDbSpline.h"

#include <algorithm>
#include <cmath>

#include "ArxFitSpline.h"
#include "DxfDrawingReader.h"
#include "DxfDrawingWriter.h"

ARX_DEFINE_MEMBERS(AcDbSpline, AcDbCurve, L"SPLINE")

namespace {

// SPLINE flags (group 70).
constexpr long long kClosed = 1;
constexpr long long kPeriodic = 2;
constexpr long long kRational = 4;

std::unique_ptr<AcDbEntity> readSpline(const DxfEntityGroups& e, DxfDrawingReader& reader)
{
    AcGePoint3dArray controlPoints;
    AcGePoint3dArray fitPoints;
    AcGeDoubleArray knots;
    AcGeDoubleArray weights;
    // A point starts at its 10 (or 11) group; its 20 and 30 groups follow it.
    AcGePoint3dArray* last = nullptr;
    for (const DxfGroup& g : e.groups()) {
        switch (g.code) {
        case 10:
        case 11:
            last = g.code == 10 ? &controlPoints : &fitPoints;
            last->append(AcGePoint3d(g.real(), 0.0, 0.0));
            break;
        case 20:
        case 21:
        case 30:
        case 31:
            // A Y or Z group counts only if it matches the family of the last point: 20 and 30 for
            // a control point, 21 and 31 for a fit point; e.g. an 11 followed by a 20 leaves the
            // 20 ignored.
            if (last && (last == &controlPoints) == (g.code % 10 == 0))
                (g.code < 30 ? (*last)[last->length() - 1].y : (*last)[last->length() - 1].z) = g.real();
            break;
        case 40:
            knots.append(g.real());
            break;
        case 41:
            weights.append(g.real());
            break;
        default:
            break;
        }
    }
    // The count groups 72 to 74 are not read; the counts come from the groups actually collected.
    const long long flags = e.integer(70, 0);
    // A missing degree group defaults to 3.
    const long long givenDegree = e.integer(71, 3);
    // Weights alone make the curve rational; with the rational flag but no weights, each control
    // point gets weight 1.
    const bool rational = (flags & kRational) != 0 || !weights.isEmpty();
    if (rational && weights.isEmpty())
        for (int i = 0; i < controlPoints.length(); ++i)
            weights.append(1.0);
    const std::string where = "line " + std::to_string(e.line()) + ": SPLINE " + std::string(e.handle());
    // An out-of-range degree is rejected before the narrowing cast below, so the cast always fits
    // in an int.
    if (givenDegree < 1 || givenDegree > AcDbSpline::kMaxDegree) {
        reader.warn(where + " has degree " + std::to_string(givenDegree) + " (the degree must be 1 to " +
                    std::to_string(AcDbSpline::kMaxDegree) + "); skipped");
        return nullptr;
    }
    const int degree = static_cast<int>(givenDegree);
    // Without control points the entity is rebuilt from its fit points; the flags and any knots or
    // weights read are not used on this path.
    if (controlPoints.isEmpty()) {
        // The curve through the fit points, with the end tangents the file
        // gives (both, or else both estimated).
        auto spline = reader.make<AcDbSpline>();
        // Tangents are used only when both 12 and 13 are present; one alone is ignored, and both
        // become zero vectors.
        const bool tangents = e.find(12) && e.find(13);
        const auto tangent = [&e, tangents](int code) {
            return tangents ? e.point(code) - AcGePoint3d::kOrigin : AcGeVector3d();
        };
        if (spline->setFitData(fitPoints, degree, 0.0, tangent(12), tangent(13)) != Acad::eOk) {
            reader.warn(where + " has neither control points nor two distinct fit points; skipped");
            return nullptr;
        }
        return spline;
    }
    // Checked here as well as in the constructor so the entity can be skipped with a message
    // listing the counts, instead of yielding a null spline.
    if (!AcDbSpline::isValidNurbsData(degree, rational, controlPoints, knots, weights)) {
        reader.warn(
            where + " of degree " + std::to_string(degree) + " with " +
            std::to_string(controlPoints.length()) + " control points, " + std::to_string(knots.length()) +
            " knots and " + std::to_string(weights.length()) +
            " weights is not a valid curve (it needs degree + 1 control points or more, control points + "
            "degree + 1 non-decreasing knots and a positive weight per control point); skipped");
        return nullptr;
    }
    auto spline = reader.make<AcDbSpline>(degree, rational, (flags & kClosed) != 0, (flags & kPeriodic) != 0,
                                          controlPoints, knots, weights);
    // Set after construction because setNurbsData, called by the constructor, clears the fit
    // points.
    spline->setFitPoints(fitPoints);
    return spline;
}

void writeSpline(const AcDbEntity& entity, DxfDrawingWriter& w)
{
    const auto& spline = static_cast<const AcDbSpline&>(entity);
    int degree = 0;
    Adesk::Boolean rational = false, closed = false, periodic = false;
    AcGePoint3dArray controlPoints;
    AcGeDoubleArray knots, weights;
    double controlPtTol = 0.0, knotTol = 0.0;
    // For a null spline this call fails and the zero-initialized values are written: degree 0 and
    // no knots or points.
    spline.getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPtTol,
                        knotTol);
    DxfGroupWriter& out = w.out();
    out.text(100, "AcDbSpline");
    // The three flag bits are written as the reader tests them.
    out.integer(70, (closed ? kClosed : 0) | (periodic ? kPeriodic : 0) | (rational ? kRational : 0));
    out.integer(71, degree);
    out.integer(72, knots.length());
    out.integer(73, controlPoints.length());
    out.integer(74, spline.numFitPoints());
    // End tangents only where the fit points came with them.
    for (const auto& [code, tangent] :
         {std::pair{12, spline.startFitTangent()}, std::pair{13, spline.endFitTangent()}})
        if (!tangent.isZeroLength())
            out.vector(code, tangent);
    // Knots, weights, control points and fit points are each written as a run of their own group
    // code; the reader collects them by code, so this order is not required on reading.
    for (double knot : knots)
        out.real(40, knot);
    for (double weight : weights)
        out.real(41, weight);
    for (const AcGePoint3d& p : controlPoints)
        out.point(10, p);
    for (int i = 0; i < spline.numFitPoints(); ++i) {
        AcGePoint3d p;
        spline.getFitPointAt(i, p);
        out.point(11, p);
    }
}

const bool kRegistered = DxfDrawingReader::registerEntityReader("SPLINE", readSpline) &&
                         DxfDrawingWriter::registerEntityWriter(AcDbSpline::desc(), writeSpline);

} // namespace

// A failure of setNurbsData is not reported here; the spline is left null.
AcDbSpline::AcDbSpline(int degree, Adesk::Boolean rational, Adesk::Boolean closed, Adesk::Boolean periodic,
                       const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
                       const AcGeDoubleArray& weights, double controlPtTol, double knotTol)
{
    setNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPtTol, knotTol);
}

AcDbSpline::AcDbSpline(const AcGePoint3dArray& fitPoints, int order, double fitTolerance)
{
    // order is degree + 1; the degree and tolerance are passed on, but setFitData ignores them and
    // always fits with ArxFitSpline::kDegree.
    setFitData(fitPoints, order - 1, fitTolerance, AcGeVector3d(), AcGeVector3d());
}

Acad::ErrorStatus AcDbSpline::setFitData(const AcGePoint3dArray& fitPoints, int, double,
                                         const AcGeVector3d& startTangent, const AcGeVector3d& endTangent)
{
    const ArxFitSpline fit(fitPoints, startTangent, endTangent);
    const AcGePoint3dArray noPoints;
    // An invalid fit goes through setNurbsData with degree 0, which fails validation, leaves the
    // spline null and returns eInvalidInput; the fit points are then not kept.
    Acad::ErrorStatus es =
        fit.isValid() ? setNurbsData(ArxFitSpline::kDegree, false, false, false, fit.controlPoints(),
                                     fit.knots(), AcGeDoubleArray())
                      : setNurbsData(0, false, false, false, noPoints, AcGeDoubleArray(), AcGeDoubleArray());
    if (es != Acad::eOk)
        return es;
    // Assigned only after setNurbsData succeeded, since that call clears the fit points and
    // tangents.
    m_fitPoints = fitPoints;
    m_startTangent = startTangent;
    m_endTangent = endTangent;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setNurbsData(int degree, Adesk::Boolean rational, Adesk::Boolean closed,
                                           Adesk::Boolean periodic, const AcGePoint3dArray& controlPoints,
                                           const AcGeDoubleArray& knots, const AcGeDoubleArray& weights,
                                           double, double)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // Fit data is dropped on every call that passes the write check, valid or not.
    m_fitPoints.setLogicalLength(0);
    m_startTangent = m_endTangent = AcGeVector3d();
    // Invalid data leaves a null curve rather than the previous one.
    if (!isValidNurbsData(degree, rational, controlPoints, knots, weights)) {
        m_degree = 0;
        m_closed = m_periodic = false;
        m_controlPoints.setLogicalLength(0);
        m_knots.setLogicalLength(0);
        m_weights.setLogicalLength(0);
        return Acad::eInvalidInput;
    }
    m_degree = degree;
    m_closed = closed;
    m_periodic = periodic;
    m_controlPoints = controlPoints;
    m_knots = knots;
    // A non-rational curve stores no weights, even if some were passed.
    m_weights = rational ? weights : AcGeDoubleArray();
    return Acad::eOk;
}

bool AcDbSpline::isValidNurbsData(int degree, bool rational, const AcGePoint3dArray& controlPoints,
                                  const AcGeDoubleArray& knots, const AcGeDoubleArray& weights)
{
    const int n = controlPoints.length();
    // Example: degree 3 needs at least 4 control points, and 4 control points need 4 + 3 + 1 = 8
    // knots.
    if (degree < 1 || degree > kMaxDegree || n <= degree || knots.length() != n + degree + 1)
        return false;
    if (rational && weights.length() != n)
        return false;
    for (const AcGePoint3d& p : controlPoints)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
    for (int i = 0; i < knots.length(); ++i)
        if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1]))
            return false;
    if (rational)
        for (double w : weights)
            if (!(w > 0.0) || !std::isfinite(w))
                return false;
    // The domain knots[degree]..knots[n] must have positive length; e.g. knots 0 0 0 0 1 1 1 1
    // with n = 4 and degree 3 compare knots[4] = 1 with knots[3] = 0. The earlier length check
    // keeps both indices in range.
    return knots[n] > knots[degree];
}

Acad::ErrorStatus AcDbSpline::getNurbsData(int& degree, Adesk::Boolean& rational, Adesk::Boolean& closed,
                                           Adesk::Boolean& periodic, AcGePoint3dArray& controlPoints,
                                           AcGeDoubleArray& knots, AcGeDoubleArray& weights,
                                           double& controlPtTol, double& knotTol) const
{
    // A null spline returns eNullObjectPointer with the outputs untouched.
    if (isNull())
        return Acad::eNullObjectPointer;
    degree = m_degree;
    rational = isRational();
    closed = m_closed;
    periodic = m_periodic;
    controlPoints = m_controlPoints;
    knots = m_knots;
    weights = m_weights;
    // Tolerances are not stored; 0 is reported.
    controlPtTol = 0.0;
    knotTol = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getFitPointAt(int index, AcGePoint3d& point) const
{
    if (index < 0 || index >= m_fitPoints.length())
        return Acad::eInvalidIndex;
    point = m_fitPoints[index];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getStartParam(double& param) const
{
    // The domain runs from knots[degree] to knots[n]; a null spline reports 0 for both ends.
    param = isNull() ? 0.0 : m_knots[m_degree];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getEndParam(double& param) const
{
    param = isNull() ? 0.0 : m_knots[m_controlPoints.length()];
    return Acad::eOk;
}

AcGePoint3d AcDbSpline::pointAt(double param) const
{
    if (isNull())
        return AcGePoint3d();
    // de Boor's algorithm on the homogeneous control points of the span.
    const int p = m_degree;
    const int n = m_controlPoints.length();
    // The span is the last one whose start knot is at or below param, kept within degree..n-1, so
    // a param outside the domain evaluates the first or last span's polynomial.
    int span = p;
    while (span < n - 1 && param >= m_knots[span + 1])
        ++span;
    std::vector<double> hx(p + 1), hy(p + 1), hz(p + 1), hw(p + 1);
    for (int j = 0; j <= p; ++j) {
        const int i = span - p + j;
        // Control points are weighted into homogeneous form so rational and non-rational curves
        // share the same blending.
        const double w = isRational() ? m_weights[i] : 1.0;
        hx[j] = m_controlPoints[i].x * w;
        hy[j] = m_controlPoints[i].y * w;
        hz[j] = m_controlPoints[i].z * w;
        hw[j] = w;
    }
    for (int r = 1; r <= p; ++r)
        for (int j = p; j >= r; --j) {
            const int i = span - p + j;
            const double denominator = m_knots[i + p - r + 1] - m_knots[i];
            // A zero-length knot interval gives a = 0 instead of dividing by zero.
            const double a = denominator > 0.0 ? (param - m_knots[i]) / denominator : 0.0;
            hx[j] = (1.0 - a) * hx[j - 1] + a * hx[j];
            hy[j] = (1.0 - a) * hy[j - 1] + a * hy[j];
            hz[j] = (1.0 - a) * hz[j - 1] + a * hz[j];
            hw[j] = (1.0 - a) * hw[j - 1] + a * hw[j];
        }
    // Dividing by the blended weight returns from homogeneous to ordinary coordinates; for a
    // non-rational curve every weight is 1, so hw[p] is 1.
    return {hx[p] / hw[p], hy[p] / hw[p], hz[p] / hw[p]};
}

double AcDbSpline::distAt(double param) const
{
    double start = 0.0;
    getStartParam(start);
    constexpr int kStepsPerSpan = 64;
    // 64 chords per span of the domain, e.g. degree 3 with 6 control points gives 64 × 3 = 192; a
    // null spline gets 1 chord and length 0.
    const int steps = std::max(1, kStepsPerSpan * (m_controlPoints.length() - m_degree));
    double dist = 0.0;
    AcGePoint3d previous = pointAt(start);
    for (int i = 1; i <= steps; ++i) {
        // The chords divide start..param evenly, so the result is the length of the polyline
        // through those samples, measured from the start of the domain.
        const AcGePoint3d next = pointAt(start + (param - start) * i / steps);
        dist += previous.distanceTo(next);
        previous = next;
    }
    return dist;
}

Acad::ErrorStatus AcDbSpline::transformBy(const AcGeMatrix3d& matrix)
{
    // A NURBS curve follows its control points under any affine map.
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    for (AcGePoint3d& p : m_controlPoints)
        p = matrix * p;
    for (AcGePoint3d& p : m_fitPoints)
        p = matrix * p;
    // The fit tangents move with the curve so the fit data written later matches it; knots and
    // weights are left unchanged.
    m_startTangent = matrix * m_startTangent;
    m_endTangent = matrix * m_endTangent;
    return Acad::eOk;
}
