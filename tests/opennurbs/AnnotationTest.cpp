/*
 * Tests openNURBS annotation entities, instance definitions and references, and the defaults of
 * model table classes. Each test builds its own objects, sets a few fields and checks type codes,
 * validity, bounding boxes and the effect of transformations. The helper Similarity supplies one
 * fixed rotate, scale and move transformation, so every defining point can be compared against the
 * same map. No state is shared between tests.
 */
#include "opennurbs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Composes three transforms; with column vectors, move * scale * rotation turns by 0.3 radians
// about the (0,1,1) axis through (2,0,0) first, then scales by 3 about the origin, then moves by
// (1,2,3). The factor 3 is what the leader check later multiplies plane coordinates by.
ON_Xform Similarity()
{
    ON_Xform rotation, scale, move;
    rotation.Rotation(0.3, ON_3dVector(0, 1, 1), ON_3dPoint(2, 0, 0));
    scale.Scale(ON_3dPoint(0, 0, 0), 3.0);
    move.Translation(1, 2, 3);
    return move * scale * rotation;
}

} // namespace

TEST(Annotation, TextAndLeaderCarryTypePlanePointsAndText)
{
    ON_TextEntity2 text;
    EXPECT_EQ(ON::dtTextBlock, text.Type());
    EXPECT_TRUE(text.IsValid()); // default state: empty text is still a text
    text.SetPlane(ON_Plane(ON_3dPoint(1, 2, 3), ON_3dVector(0, 0, 1)));
    text.SetUserText(L"Note");
    text.SetHeight(2.5);
    EXPECT_EQ(ON_wString(L"Note"), text.UserText());
    EXPECT_EQ(2.5, text.Height());
    // Rotating about +z through the origin of the text turns its x axis.
    ASSERT_TRUE(text.Rotate(0.5 * ON_PI, ON_3dVector(0, 0, 1), ON_3dPoint(1, 2, 3)));
    // A quarter turn about +z takes the x axis (1,0,0) to (0,1,0); the tolerance allows only
    // rounding.
    EXPECT_LT((text.Plane().xaxis - ON_3dVector(0, 1, 0)).Length(), 1e-15);
    // The rotation axis passes through the plane origin, so the origin must stay at (1,2,3).
    EXPECT_LT(text.Plane().origin.DistanceTo(ON_3dPoint(1, 2, 3)), 1e-15);
    // Passing nullptr is expected to leave empty text rather than fail.
    text.SetUserText(nullptr);
    EXPECT_TRUE(text.UserText().IsEmpty());

    ON_Leader2 leader;
    EXPECT_EQ(ON::dtLeader, leader.Type());
    leader.SetPlane(ON_Plane(ON_3dPoint(0, 0, 5), ON_3dVector(0, 0, 1)));
    ON_2dPointArray points;
    points.Append(ON_2dPoint(0, 0)); // arrowhead
    points.Append(ON_2dPoint(2, 1));
    points.Append(ON_2dPoint(4, 1));
    leader.SetPoints(points);
    EXPECT_EQ(3, leader.PointCount());
    // Leader points are plane coordinates; with origin (0,0,5) and a +z normal the test expects
    // world x and y as plane axes, so (0,0), (2,1) and (4,1) span x 0 to 4, y 0 to 1, at z 5.
    const ON_BoundingBox box = leader.BoundingBox();
    EXPECT_EQ(ON_3dPoint(0, 0, 5), box.m_min);
    EXPECT_EQ(ON_3dPoint(4, 1, 5), box.m_max);

    ON_AngularDimension2 angular;
    EXPECT_EQ(ON::dtDimAngular, angular.Type());
    EXPECT_EQ(ON::dtDimLinear, ON_LinearDimension2().Type());
    EXPECT_EQ(ON::dtDimRadius, ON_RadialDimension2().Type());
    // The older leader and text classes expose their type through the m_type field, not a Type()
    // method.
    EXPECT_EQ(ON::dtLeader, ON_Leader().m_type);
    EXPECT_EQ(ON::dtTextBlock, ON_TextEntity().m_type);
    EXPECT_FALSE(ON_Annotation2().IsValid()); // no type
}

TEST(Annotation, TransformsMoveEveryDefiningPoint)
{
    const ON_Xform xf = Similarity();
    ON_Leader2 leader;
    leader.SetPlane(ON_Plane(ON_3dPoint(1, 1, 0), ON_3dVector(0, 0, 1)));
    ON_2dPointArray points;
    points.Append(ON_2dPoint(0, 0));
    points.Append(ON_2dPoint(3, -1));
    leader.SetPoints(points);
    // The copy is transformed so that leader keeps the original plane for the before point.
    ON_Leader2 moved(leader);
    ASSERT_TRUE(moved.Transform(xf));
    // The plane points are relative to the plane: the plane carries the scale.
    for (int i = 0; i < 2; ++i) {
        const ON_3dPoint before = leader.Plane().PointAt(points[i].x, points[i].y);
        // The moved plane is evaluated at three times the original coordinates, e.g. (3,-1)
        // becomes (9,-3); this must land where xf sends the original world point.
        const ON_3dPoint after = moved.Plane().PointAt(3.0 * points[i].x, 3.0 * points[i].y);
        // Streaming i names the failing point in the message.
        EXPECT_LT(after.DistanceTo(xf * before), 1e-12) << i;
    }

    ON_TextDot dot;
    dot.m_point = ON_3dPoint(1, 2, 3);
    ASSERT_TRUE(dot.Transform(xf));
    EXPECT_LT(dot.m_point.DistanceTo(xf * ON_3dPoint(1, 2, 3)), 1e-12);

    ON_AnnotationArrow arrow;
    // A default arrow is expected to be invalid; setting only its head to (1,0,0) must make it
    // valid.
    EXPECT_FALSE(arrow.IsValid());
    arrow.m_head = ON_3dPoint(1, 0, 0);
    ASSERT_TRUE(arrow.IsValid());
    arrow.Transform(xf);
    EXPECT_LT(arrow.m_head.DistanceTo(xf * ON_3dPoint(1, 0, 0)), 1e-12);

    ON_AnnotationTextDot old_dot;
    old_dot.point = ON_3dPoint(0, 0, 1);
    old_dot.m_text = L"A";
    // Duplicate hands back a new object, which the unique_ptr owns and deletes.
    std::unique_ptr<ON_Object> copy(old_dot.Duplicate());
    EXPECT_EQ(ON_wString(L"A"), ON_AnnotationTextDot::Cast(copy.get())->m_text);
    // The duplicate must also cast to ON_Point, the class the old text dot derives from.
    EXPECT_NE(nullptr, ON_Point::Cast(copy.get())); // derived from the point class
}

TEST(Instances, DefinitionAndReference)
{
    ON_InstanceDefinition idef;
    // The test expects validity only after an id, a name and one member id have all been set.
    EXPECT_FALSE(idef.IsValid());
    ON_UUID id;
    ASSERT_TRUE(ON_CreateUuid(id));
    idef.SetUuid(id);
    idef.SetName(L"Bolt");
    ON_UUID member;
    ON_CreateUuid(member);
    idef.m_object_uuid.Append(member);
    EXPECT_TRUE(idef.IsValid());
    EXPECT_EQ(id, idef.Uuid());
    EXPECT_STREQ(L"Bolt", idef.Name());
    // The copy constructor must carry the member id list along.
    ON_InstanceDefinition copy(idef);
    EXPECT_EQ(member, copy.m_object_uuid[0]);

    ON_InstanceRef ref;
    EXPECT_TRUE(ref.m_xform.IsIdentity());
    EXPECT_FALSE(ref.IsValid()); // no definition
    ref.m_instance_definition_uuid = id;
    EXPECT_TRUE(ref.IsValid());
    ON_Xform move;
    move.Translation(1, 2, 3);
    ON_Xform scale;
    scale.Scale(2, 2, 2);
    // Transforms accumulate in m_xform in call order: (1,1,1) is first scaled to (2,2,2), then
    // moved to (3,4,5).
    ref.Transform(scale);
    ref.Transform(move);
    // Placement applies the earlier transformation first.
    EXPECT_EQ(ON_3dPoint(3, 4, 5), ref.m_xform * ON_3dPoint(1, 1, 1));
    EXPECT_EQ(ON::instance_reference, ref.ObjectType());
}

TEST(ModelTables, DefaultsAreThoseOfANewModel)
{
    ON_3dmObjectAttributes a;
    EXPECT_TRUE(ON_UuidIsNil(a.m_uuid));
    EXPECT_EQ(0, a.m_layer_index);
    EXPECT_EQ(-1, a.m_material_index);
    EXPECT_EQ(0u, (unsigned int)a.m_color);
    EXPECT_EQ(ON::color_from_layer, a.ColorSource());
    EXPECT_EQ(ON::normal_object, a.Mode());
    EXPECT_EQ(1, a.m_wire_density);
    EXPECT_TRUE(a.IsVisible());
    EXPECT_FALSE(a.IsValid()); // nil id
    // The numeric values 3 for idef_object and 1 for color_from_object are checked as stored.
    a.SetMode(ON::idef_object);
    EXPECT_EQ(3, int(a.Mode()));
    a.SetColorSource(ON::color_from_object);
    EXPECT_EQ(1, int(a.ColorSource()));
    // Group 4 is added twice but counted once, so groups 4 and 2 give a count of 2.
    a.AddToGroup(4);
    a.AddToGroup(4);
    a.AddToGroup(2);
    EXPECT_EQ(2, a.GroupCount());
    a.RemoveFromGroup(4);
    EXPECT_FALSE(a.IsInGroup(4));
    ON_CreateUuid(a.m_uuid);
    EXPECT_TRUE(a.IsValid());
    // Default() must reset the mode and clear the group list.
    a.Default();
    EXPECT_EQ(ON::normal_object, a.Mode());
    EXPECT_EQ(0, a.GroupCount());

    ON_Layer layer;
    EXPECT_EQ(-1, layer.LayerIndex());
    EXPECT_EQ(-1, layer.IgesLevel());
    // A new layer's plot color has all 32 bits set.
    EXPECT_EQ(0xFFFFFFFFu, (unsigned int)layer.PlotColor());
    EXPECT_TRUE(layer.IsVisible());
    EXPECT_FALSE(layer.IsLocked());
    EXPECT_FALSE(layer.IsValid()); // no name
    EXPECT_TRUE(layer.SetLayerName(L"Walls"));
    layer.SetColor(ON_Color(10, 20, 30, 40));
    EXPECT_EQ(40, layer.Color().Alpha()); // kept as given
    EXPECT_TRUE(layer.IsValid());

    ON_3dmProperties properties;
    EXPECT_FALSE(properties.m_RevisionHistory.CreateTimeIsSet());
    // The first NewRevision call sets the create time and returns 1; each later call returns the
    // next count.
    EXPECT_EQ(1, properties.m_RevisionHistory.NewRevision());
    EXPECT_TRUE(properties.m_RevisionHistory.CreateTimeIsSet());
    EXPECT_EQ(2, properties.m_RevisionHistory.NewRevision());
    // Copying properties keeps the revision count reached so far.
    ON_3dmProperties copy = properties;
    EXPECT_EQ(2, copy.m_RevisionHistory.m_revision_count);

    ON_3dmSettings settings;
    EXPECT_EQ(ON::millimeters, settings.m_ModelUnitsAndTolerances.m_unit_system);
    // Millimeters give 0.001 meters per unit; switching to feet gives 0.3048.
    EXPECT_DOUBLE_EQ(0.001, settings.m_ModelUnitsAndTolerances.MetersPerUnit());
    settings.m_ModelUnitsAndTolerances.m_unit_system = ON::feet;
    EXPECT_DOUBLE_EQ(0.3048, settings.m_ModelUnitsAndTolerances.MetersPerUnit());

    ON_Material material;
    EXPECT_TRUE(material.IsValid());
    // A transparency of 2.0 is outside the accepted range and makes the material invalid.
    material.m_transparency = 2.0;
    EXPECT_FALSE(material.IsValid());
    // Default group, dimension style and bitmap are invalid, while a default font is valid.
    EXPECT_FALSE(ON_Group().IsValid());
    EXPECT_TRUE(ON_Font().IsValid());
    EXPECT_FALSE(ON_DimStyle().IsValid());
    EXPECT_FALSE(ON_Bitmap().IsValid());
}
