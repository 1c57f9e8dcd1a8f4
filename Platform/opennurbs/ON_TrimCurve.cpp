#include "ON_TrimCurve.h"

#include "ON_PolyCurve.h"

#include <memory>

ON_Curve* ON_TrimCurve(const ON_Curve& curve, ON_Interval trim_parameters)
{
    const ON_Interval d = curve.Domain();
    if (!d.IsIncreasing() || !trim_parameters.IsValid() || trim_parameters[0] == trim_parameters[1])
        return nullptr;
    if (trim_parameters.IsIncreasing()) {
        std::unique_ptr<ON_Curve> piece(curve.Duplicate());
        if (!piece || !piece->Trim(trim_parameters))
            return nullptr;
        return piece.release();
    }
    if (!curve.IsClosed())
        return nullptr;
    const double t0 = trim_parameters[0];
    const double t1 = trim_parameters[1];
    if (!d.Includes(t0) || !d.Includes(t1))
        return nullptr;
    // From t0 to the seam, then from the seam on to t1; a piece that would
    // be empty (t0 at the end or t1 at the start) is left out.
    auto poly = std::make_unique<ON_PolyCurve>();
    if (t0 < d[1]) {
        std::unique_ptr<ON_Curve> head(ON_TrimCurve(curve, ON_Interval(t0, d[1])));
        if (!head || !poly->Append(head.release()))
            return nullptr;
    }
    if (t1 > d[0]) {
        std::unique_ptr<ON_Curve> tail(ON_TrimCurve(curve, ON_Interval(d[0], t1)));
        if (!tail || !poly->Append(tail.release()))
            return nullptr;
    }
    if (poly->Count() == 0)
        return nullptr;
    poly->SetDomain(t0, t0 + (d[1] - t0) + (t1 - d[0]));
    return poly.release();
}
