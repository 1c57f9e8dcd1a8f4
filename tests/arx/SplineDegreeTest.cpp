// A spline whose degree the host cannot hold is skipped with a warning that
// names the degree read and the degrees allowed.
#include <string>
#include <vector>

#include "DxfText.h"
#include "HostTest.h"
#include "TestSupport.h"

#include "arx.h"

namespace {

// A clamped spline of the degree with degree + 1 control points.
std::string Spline(long long degree)
{
    // Degrees 1 to 99 get degree + 1 control points, so 26 gives 27. Zero, negatives and huge
    // values get 2, which keeps the text small.
    const long long points = degree > 0 && degree < 100 ? degree + 1 : 2;
    std::string text = "0 SPLINE / 5 A1 / 71 " + std::to_string(degree);
    // This builds a clamped knot vector of 2 × points knots: points zeros, then points ones.
    // Degree 1 gives 0 0 1 1.
    for (long long i = 0; i < 2 * points; ++i)
        text += " / 40 " + std::string(i < points ? "0" : "1");
    for (long long i = 0; i < points; ++i)
        text += " / 10 " + std::to_string(i) + " / 20 0 / 30 0";
    return text;
}

class SplineDegreeTest : public HostTest
{
};

} // namespace

TEST_F(SplineDegreeTest, DegreeOutsideOneToTwentyFiveIsNamedWithTheLimit)
{
    // Values just outside the range (0 and 26), far outside it, negative, and beyond 32 bits must
    // each be echoed exactly in the warning and load nothing.
    for (long long degree : {1000LL, 26LL, 0LL, -3LL, 99999999999LL}) {
        SCOPED_TRACE(degree);
        arxtest::ResetHost();
        const auto result =
            arxtest::LoadDxfText(Dxf("0 SECTION / 2 ENTITIES / " + Spline(degree) + " / 0 ENDSEC / 0 EOF"));
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.warnings,
                  (std::vector<std::string>{"line 5: SPLINE A1 has degree " + std::to_string(degree) +
                                            " (the degree must be 1 to 25); skipped"}));
        EXPECT_TRUE(arxtest::ModelSpaceEntities().empty());
    }
    // The two limits themselves load with no warning.
    for (long long degree : {1LL, 25LL}) {
        SCOPED_TRACE(degree);
        arxtest::ResetHost();
        const auto result =
            arxtest::LoadDxfText(Dxf("0 SECTION / 2 ENTITIES / " + Spline(degree) + " / 0 ENDSEC / 0 EOF"));
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_TRUE(result.warnings.empty());
        EXPECT_EQ(arxtest::ModelSpaceEntities().size(), 1u);
    }
}
