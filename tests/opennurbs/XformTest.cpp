/*
 * Tests ON_Xform: the default matrix, the setters and the order in which products apply,
 * inversion, change of basis and division by w for homogeneous points.
 */
#include "opennurbs.h"

#include <gtest/gtest.h>

TEST(Xform, DefaultIsZeroWithUnitCorner)
{
    // Only m_xform[3][3] is 1 by default; the rest are zero.
    const ON_Xform x;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(i == 3 && j == 3 ? 1.0 : 0.0, x.m_xform[i][j]) << i << j;
    EXPECT_FALSE(x.IsIdentity());
    // Applied to a point it collapses everything onto the origin.
    EXPECT_EQ(ON_3dPoint(0, 0, 0), x * ON_3dPoint(3, 4, 5));
}

TEST(Xform, SettersComposeAsColumnVectorMaps)
{
    ON_Xform scale, move, identity;
    identity.Identity();
    EXPECT_TRUE(identity.IsIdentity());
    scale.Scale(2, 2, 2);
    move.Translation(10, 20, 30);
    // operator[] gives a row, so the translation sits in column 3 of each row.
    EXPECT_EQ(10.0, move[0][3]); // translation in the last column
    // (move * scale) scales first, then moves.
    EXPECT_EQ(ON_3dPoint(12, 24, 36), (move * scale) * ON_3dPoint(1, 2, 3));
    // scale * move moves first: (1, 2, 3) becomes (11, 22, 33), then doubles to (22, 44, 66).
    EXPECT_EQ(ON_3dPoint(22, 44, 66), (scale * move) * ON_3dPoint(1, 2, 3));
    // Vectors ignore the translation.
    EXPECT_EQ(ON_3dVector(2, 4, 6), (move * scale) * ON_3dVector(1, 2, 3));

    ON_Xform about;
    // Scaling by 3 about (1, 1, 1) keeps that point fixed. (2, 1, 1) is 1 away in x, so it moves
    // to 1 + 3 = 4.
    about.Scale(ON_3dPoint(1, 1, 1), 3.0);
    EXPECT_EQ(ON_3dPoint(1, 1, 1), about * ON_3dPoint(1, 1, 1));
    EXPECT_EQ(ON_3dPoint(4, 1, 1), about * ON_3dPoint(2, 1, 1));

    ON_Xform rotation;
    rotation.Rotation(ON_PI / 2, ON_3dVector::ZAxis, ON_3dPoint(1, 0, 0));
    // Offset (1, 0) from the centre turns to (0, 1), giving (1, 1, 5); z is untouched exactly.
    const ON_3dPoint p = rotation * ON_3dPoint(2, 0, 5);
    EXPECT_NEAR(1.0, p.x, 1e-15);
    EXPECT_NEAR(1.0, p.y, 1e-15);
    EXPECT_EQ(5.0, p.z);
}

TEST(Xform, InvertAndChangeBasis)
{
    ON_Xform m;
    m.Rotation(0.3, ON_3dVector(1, 2, 3), ON_3dPoint(4, 5, 6));
    ON_Xform inverse(m);
    ASSERT_TRUE(inverse.Invert());
    EXPECT_TRUE((inverse * m).IsIdentity(1e-14));
    ON_Xform singular;
    // A zero y scale makes the matrix singular.
    singular.Scale(1, 0, 1);
    const ON_Xform before(singular);
    EXPECT_FALSE(singular.Invert());
    // A failed Invert leaves the matrix as it was.
    EXPECT_EQ(before, singular);

    // World coordinates to an orthonormal frame at origin: dot products.
    ON_3dVector ax(1, 1, 0), ay(-1, 1, 0);
    ax.Unitize();
    ay.Unitize();
    ON_Xform basis;
    // The result maps world coordinates into the frame built from ax, ay and z. (3, 1, 2) goes to
    // x = 4/√2, y = -2/√2, z = 2.
    ASSERT_TRUE(basis.ChangeBasis(ON_3dPoint::Origin, ax, ay, ON_3dVector::ZAxis, ON_3dPoint::Origin,
                                  ON_3dVector::XAxis, ON_3dVector::YAxis, ON_3dVector::ZAxis));
    const ON_3dPoint c(3, 1, 2);
    const ON_3dPoint local = basis * c;
    EXPECT_NEAR(ON_3dVector(c) * ax, local.x, 1e-15);
    EXPECT_NEAR(ON_3dVector(c) * ay, local.y, 1e-15);
    EXPECT_NEAR(2.0, local.z, 1e-15);
    // A repeated axis makes the frame degenerate, so ChangeBasis fails.
    EXPECT_FALSE(basis.ChangeBasis(ON_3dPoint::Origin, ax, ax, ON_3dVector::ZAxis, ON_3dPoint::Origin,
                                   ON_3dVector::XAxis, ON_3dVector::YAxis, ON_3dVector::ZAxis));
}

TEST(Xform, HomogeneousPointsDivideByW)
{
    ON_Xform perspective;
    perspective.Identity();
    perspective[3][2] = 1.0; // w = z + 1
    // For (2, 4, 1), w = 2, giving (1, 2, 0.5).
    EXPECT_EQ(ON_3dPoint(1, 2, 0.5), perspective * ON_3dPoint(2, 4, 1));
    ON_3dPoint p(1, 2, 3);
    p.Transform(perspective);
    // Transform in place divides by w too: (1, 2, 3) has w = 4, giving (0.25, 0.5, 0.75).
    EXPECT_EQ(ON_3dPoint(0.25, 0.5, 0.75), p);
    ON_4dPoint h(2, 4, 6, 2);
    // Converting a 4d point to 3d divides by w, so (2, 4, 6, 2) becomes (1, 2, 3).
    EXPECT_EQ(ON_3dPoint(1, 2, 3), ON_3dPoint(h));
}
