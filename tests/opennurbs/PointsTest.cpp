/*
 * Tests ON_Point and ON_PointCloud: validity, transformation of points and normals, bounding box,
 * copying and Destroy.
 */
#include "opennurbs.h"

#include <gtest/gtest.h>

TEST(Points, PointAndCloudTransformAndValidity)
{
    ON_Xform rotation;
    // A quarter turn about the z axis through (1, 0, 0). The point (2, 0, 5) has offset (1, 0),
    // which turns to (0, 1) and lands at (1, 1, 5).
    rotation.Rotation(0.5 * ON_PI, ON_3dVector(0, 0, 1), ON_3dPoint(1, 0, 0));

    ON_Point point(ON_3dPoint(2, 0, 5));
    ASSERT_TRUE(point.IsValid());
    ASSERT_TRUE(point.Transform(rotation));
    EXPECT_LT(point.point.DistanceTo(ON_3dPoint(1, 1, 5)), 1e-15);
    EXPECT_EQ(ON::point_object, point.ObjectType());
    EXPECT_FALSE(ON_Point(ON_3dPoint::UnsetPoint).IsValid());

    ON_PointCloud cloud;
    EXPECT_TRUE(cloud.IsValid()); // an empty cloud may be written
    EXPECT_FALSE(cloud.BoundingBox().IsValid());
    cloud.AppendPoint(ON_3dPoint(2, 0, 0));
    cloud.AppendPoint(ON_3dPoint(1, 3, 0));
    // A cloud with normals must have exactly one normal per point.
    cloud.m_N.Append(ON_3dVector(1, 0, 0));
    EXPECT_FALSE(cloud.IsValid()); // one normal for two points
    cloud.m_N.Append(ON_3dVector(0, 1, 0));
    ASSERT_TRUE(cloud.IsValid());
    EXPECT_TRUE(cloud.HasPointNormals());
    EXPECT_EQ(ON_3dPoint(2, 3, 0), cloud.BoundingBox().m_max);
    ASSERT_TRUE(cloud.Transform(rotation));
    EXPECT_LT(cloud.m_P[0].DistanceTo(ON_3dPoint(1, 1, 0)), 1e-15);
    // Normals turn like vectors, ignoring the centre, so (1, 0, 0) becomes (0, 1, 0).
    EXPECT_LT((cloud.m_N[0] - ON_3dVector(0, 1, 0)).Length(), 1e-15);
    // The copy keeps its two points after the source is destroyed.
    ON_PointCloud copy(cloud);
    cloud.Destroy();
    EXPECT_EQ(0, cloud.PointCount());
    EXPECT_EQ(2, copy.PointCount());
}
