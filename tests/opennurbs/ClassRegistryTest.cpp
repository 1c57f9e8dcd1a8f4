/*
 * Checks the openNURBS class registry against a table of class names, UUID strings and base class
 * names. For every row the class is looked up by UUID and by name, both lookups must give the same
 * ON_ClassId, and its direct base must match. The factory Create is then called: the two abstract
 * classes yield null, and every other row yields an object whose class and whose Duplicate report
 * that exact name.
 */
#include "opennurbs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Every class that 3DM files name: found by its file UUID, reported by its
// exact name, made by the factory and copied as itself.
TEST(ClassRegistry, EveryFileClassIsFoundMadeAndCopiedByExactName)
{
    // One row: the class name, the UUID text that ON_UuidFromString parses, and the expected base
    // class name.
    struct Case
    {
        const char* name;
        const char* uuid;
        const char* base;
    };
    // Rows cover geometry, annotation, table and bitmap classes; bases include intermediate
    // classes such as ON_Curve, ON_Annotation2 and ON_WindowsBitmap, not only ON_Object.
    const Case cases[] = {
        {"ON_Curve", "4ED7D4D7-E947-11D3-BFE5-0010830122F0", "ON_Geometry"},
        {"ON_Surface", "4ED7D4E1-E947-11D3-BFE5-0010830122F0", "ON_Geometry"},
        {"ON_Point", "C3101A1D-F157-11D3-BFE7-0010830122F0", "ON_Geometry"},
        {"ON_PointCloud", "2488F347-F8FA-11D3-BFEC-0010830122F0", "ON_Geometry"},
        {"ON_LineCurve", "4ED7D4DB-E947-11D3-BFE5-0010830122F0", "ON_Curve"},
        {"ON_PolylineCurve", "4ED7D4E6-E947-11D3-BFE5-0010830122F0", "ON_Curve"},
        {"ON_ArcCurve", "CF33BE2A-09B4-11D4-BFFB-0010830122F0", "ON_Curve"},
        {"ON_NurbsCurve", "4ED7D4DD-E947-11D3-BFE5-0010830122F0", "ON_Curve"},
        {"ON_PolyCurve", "4ED7D4E0-E947-11D3-BFE5-0010830122F0", "ON_Curve"},
        {"ON_CurveOnSurface", "4ED7D4D8-E947-11D3-BFE5-0010830122F0", "ON_Curve"},
        {"ON_NurbsSurface", "4ED7D4DE-E947-11D3-BFE5-0010830122F0", "ON_Surface"},
        {"ON_PlaneSurface", "4ED7D4DF-E947-11D3-BFE5-0010830122F0", "ON_Surface"},
        {"ON_RevSurface", "A16220D3-163B-11D4-8000-0010830122F0", "ON_Surface"},
        {"ON_SumSurface", "C4CD5359-446D-4690-9FF5-29059732472B", "ON_Surface"},
        {"ON_Brep", "60B5DBC5-E660-11D3-BFE4-0010830122F0", "ON_Geometry"},
        {"ON_BrepVertex", "60B5DBC0-E660-11D3-BFE4-0010830122F0", "ON_Point"},
        {"ON_Annotation2", "8D820224-BC6C-46B4-9066-BF39CC13AEFB", "ON_Geometry"},
        {"ON_TextEntity2", "46F75541-F46B-48BE-AA7E-B353BBE068A7", "ON_Annotation2"},
        {"ON_Leader2", "14922B7A-5B65-4F11-8345-D415A9637129", "ON_Annotation2"},
        {"ON_LinearDimension2", "BD57F33B-A1B2-46E9-9C6E-AF09D30FFDDE", "ON_Annotation2"},
        {"ON_RadialDimension2", "B2B683FC-7964-4E96-B1F9-9B356A76B08B", "ON_Annotation2"},
        {"ON_AngularDimension2", "841BC40B-A971-4A8E-94E5-BBA26D67348E", "ON_Annotation2"},
        {"ON_TextDot", "74198302-CDF4-4F95-9609-6D684F22AB37", "ON_Geometry"},
        {"ON_Annotation", "ABAF5873-4145-11D4-800F-0010830122F0", "ON_Geometry"},
        {"ON_LinearDimension", "5DE6B20D-486B-11D4-8014-0010830122F0", "ON_Annotation"},
        {"ON_RadialDimension", "5DE6B20E-486B-11D4-8014-0010830122F0", "ON_Annotation"},
        {"ON_AngularDimension", "5DE6B20F-486B-11D4-8014-0010830122F0", "ON_Annotation"},
        {"ON_TextEntity", "5DE6B210-486B-11D4-8014-0010830122F0", "ON_Annotation"},
        {"ON_Leader", "5DE6B211-486B-11D4-8014-0010830122F0", "ON_Annotation"},
        {"ON_AnnotationTextDot", "8BD94E19-59E1-11D4-8018-0010830122F0", "ON_Point"},
        {"ON_AnnotationArrow", "8BD94E1A-59E1-11D4-8018-0010830122F0", "ON_Geometry"},
        {"ON_InstanceDefinition", "26F8BFF6-2618-417F-A158-153D64A94989", "ON_Geometry"},
        {"ON_InstanceRef", "F9CFB638-B9D4-4340-87E3-C56E7865D96A", "ON_Geometry"},
        {"ON_3dmObjectAttributes", "A828C015-09F5-477C-8665-F0482F5D6996", "ON_Object"},
        {"ON_Layer", "95809813-E985-11D3-BFE5-0010830122F0", "ON_Object"},
        {"ON_Material", "60B5DBBC-E660-11D3-BFE4-0010830122F0", "ON_Object"},
        {"ON_Group", "721D9F97-3645-44C4-8BE6-B2CF697D25CE", "ON_Object"},
        {"ON_Font", "4F0F51FB-35D0-4865-9998-6D2C6A99721D", "ON_Object"},
        {"ON_DimStyle", "81BD83D5-7120-41C4-9A57-C449336FF12C", "ON_Object"},
        {"ON_WindowsBitmap", "390465EB-3721-11D4-800B-0010830122F0", "ON_Bitmap"},
        {"ON_WindowsBitmapEx", "203AFC17-BCC9-44FB-A07B-7F5C31BD5ED9", "ON_WindowsBitmap"},
        {"ON_EmbeddedBitmap", "772E6FC1-B17B-4FC4-8F54-5FDA511D76D2", "ON_Bitmap"},
    };
    for (const Case& c : cases) {
        // ASSERT ends the test on a missing class, since the lines after it dereference id.
        const ON_ClassId* id = ON_ClassId::ClassId(ON_UuidFromString(c.uuid));
        ASSERT_NE(nullptr, id) << c.name;
        EXPECT_STREQ(c.name, id->ClassName());
        // Both lookups must return the same registry entry, compared as pointers, not just equal
        // names.
        EXPECT_EQ(id, ON_ClassId::ClassId(c.name));
        ASSERT_NE(nullptr, id->BaseClass()) << c.name;
        // Only the direct parent is compared, so ON_BrepVertex must report ON_Point, not
        // ON_Geometry.
        EXPECT_STREQ(c.base, id->BaseClass()->ClassName());
        std::unique_ptr<ON_Object> made(id->Create());
        // ON_Curve and ON_Surface cannot be instantiated, so Create must give null for them and
        // the copy checks are skipped.
        if (std::string(c.name) == "ON_Curve" || std::string(c.name) == "ON_Surface") {
            EXPECT_EQ(nullptr, made) << "abstract " << c.name;
            continue;
        }
        ASSERT_TRUE(made) << c.name;
        // The new object reports the very entry it was made from.
        EXPECT_EQ(id, made->ClassId());
        // Duplicate must keep the exact derived class; a copy that came back as a base class would
        // fail the name check.
        std::unique_ptr<ON_Object> copy(made->Duplicate());
        ASSERT_TRUE(copy) << c.name;
        EXPECT_STREQ(c.name, copy->ClassId()->ClassName());
    }
}
