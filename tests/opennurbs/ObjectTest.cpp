/*
 * Tests the run-time class system with two test classes registered under fixed uuids. A mesh
 * subclass checks that class names are exact and that Cast accepts derived classes. A curve
 * subclass counts its live instances, which shows that ON_CurveArray deletes and duplicates the
 * curves it holds. The registry is checked for lookup by uuid and name, and uuids for creation,
 * parsing and formatting.
 */
#include "opennurbs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

// Test classes live outside an anonymous namespace: the macros define
// members that not every test calls.

// A mesh subclass, as a plug-in might define: Cast must accept it, the
// exact class name must not match the base's.
class TestSubMesh : public ON_Mesh
{
    // This macro and the matching implement call at 137 register the class with the run-time type
    // system. That is why ClassId, Cast and Duplicate report TestSubMesh rather than ON_Mesh.
    ON_OBJECT_DECLARE(TestSubMesh);

  public:
    // A field that only the subclass has, so the Duplicate test can prove the derived part was
    // copied.
    int m_tag = 0;
};

// The uuid keys the class in the registry, so it must differ from every other registered class.
ON_OBJECT_IMPLEMENT(TestSubMesh, ON_Mesh, "0B1C3C9E-51A7-4B8A-9E0B-6C1B2A4F7D10")

// A curve class that counts its live instances.
class CountedCurve : public ON_NurbsCurve
{
    ON_OBJECT_DECLARE(CountedCurve);

  public:
    // The count is shared across the whole test program. The CurveArray test expects it to start
    // at zero.
    static inline int live = 0;
    CountedCurve() { ++live; }
    // Copies count too, because the array's copy constructor duplicates each curve.
    CountedCurve(const CountedCurve& o) : ON_NurbsCurve(o) { ++live; }
    ~CountedCurve() override { --live; }
};

ON_OBJECT_IMPLEMENT(CountedCurve, ON_NurbsCurve, "6F1E1E52-7C0B-4D8F-8C5A-1B9E1A2B3C4D")

TEST(Object, ClassNamesAreExactAndCastAcceptsDerivedClasses)
{
    TestSubMesh sub;
    ON_Mesh mesh;
    const ON_Object* as_object = &sub;
    EXPECT_STREQ("TestSubMesh", as_object->ClassId()->ClassName());
    EXPECT_STREQ("ON_Mesh", static_cast<const ON_Object&>(mesh).ClassId()->ClassName());
    // Cast returns the same pointer when the object's class derives from the requested one.
    EXPECT_EQ(&sub, ON_Mesh::Cast(as_object));
    EXPECT_EQ(&sub, ON_Geometry::Cast(as_object));
    // A plain ON_Mesh is not a TestSubMesh, so casting down fails with null.
    EXPECT_EQ(nullptr, TestSubMesh::Cast(static_cast<const ON_Object*>(&mesh)));
    EXPECT_EQ(nullptr, ON_Curve::Cast(as_object));
    EXPECT_EQ(nullptr, ON_Mesh::Cast(static_cast<const ON_Object*>(nullptr)));
    EXPECT_TRUE(sub.IsKindOf(&ON_Object::m_ON_Object_class_id));
}

TEST(Object, DuplicateCopiesTheMostDerivedObject)
{
    TestSubMesh sub;
    sub.m_tag = 42;
    sub.SetVertex(0, ON_3dPoint(1, 2, 3));
    const ON_Object& as_object = sub;
    // Duplicate, called through the base reference, must build the most derived class; the
    // unique_ptr owns the result.
    std::unique_ptr<ON_Object> copy(as_object.Duplicate());
    const TestSubMesh* typed = TestSubMesh::Cast(copy.get());
    ASSERT_NE(nullptr, typed);
    EXPECT_EQ(42, typed->m_tag);
    // Vertices are stored as float points in m_V.
    EXPECT_EQ(ON_3fPoint(1, 2, 3), typed->m_V[0]);
}

TEST(Object, RegistryFindsClassesByUuidAndName)
{
    const ON_ClassId* mesh_id =
        ON_ClassId::ClassId(ON_UuidFromString("4ED7D4E4-E947-11D3-BFE5-0010830122F0"));
    ASSERT_EQ(&ON_Mesh::m_ON_Mesh_class_id, mesh_id);
    // Create makes a new default instance of the found class; the caller owns it.
    std::unique_ptr<ON_Object> made(mesh_id->Create());
    ASSERT_NE(nullptr, ON_Mesh::Cast(made.get()));
    EXPECT_STREQ("ON_Mesh", made->ClassId()->ClassName());

    EXPECT_EQ(&ON_Curve::m_ON_Curve_class_id, ON_ClassId::ClassId("ON_Curve"));
    // An abstract class is registered but cannot be instantiated, so Create yields null.
    EXPECT_EQ(nullptr, ON_ClassId::ClassId("ON_Curve")->Create()); // abstract
    EXPECT_EQ(nullptr, ON_ClassId::ClassId("ON_NoSuchClass"));
    // Neither a null name nor the nil uuid matches any class.
    EXPECT_EQ(nullptr, ON_ClassId::ClassId(static_cast<const char*>(nullptr)));
    EXPECT_EQ(nullptr, ON_ClassId::ClassId(ON_nil_uuid));
}

TEST(CurveArray, OwnsAndDuplicatesItsCurves)
{
    {
        ON_CurveArray curves;
        curves.Append(new CountedCurve);
        // Null entries are kept and copied as null.
        curves.Append(nullptr);
        curves.Append(new CountedCurve);
        // The copy duplicates each non-null curve: 2 originals plus 2 copies make 4 live.
        ON_CurveArray copy(curves);
        EXPECT_EQ(4, CountedCurve::live);
        EXPECT_NE(curves[0], copy[0]);
        EXPECT_EQ(nullptr, copy[1]);
        // Self-assignment must neither delete nor double the curves.
        copy = copy;
        EXPECT_EQ(4, CountedCurve::live);
        // Empty deletes the copy's curves, leaving only the 2 originals alive.
        copy.Empty();
        EXPECT_EQ(0, copy.Count());
        EXPECT_EQ(2, CountedCurve::live);
        curves.Destroy();
        EXPECT_EQ(0, CountedCurve::live);
        // Curves appended after Destroy are deleted by the array's destructor, which the check
        // after the block confirms.
        curves.Append(new CountedCurve);
    }
    EXPECT_EQ(0, CountedCurve::live);
}

TEST(Uuid, CreateParseAndFormat)
{
    ON_UUID a, b;
    ASSERT_TRUE(ON_CreateUuid(a));
    ASSERT_TRUE(ON_CreateUuid(b));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(ON_UuidIsNotNil(a));
    // The top four bits of Data3 hold the uuid version.
    EXPECT_EQ(4, a.Data3 >> 12);        // version 4
    EXPECT_EQ(0x80, a.Data4[0] & 0xC0); // RFC 4122 variant
    // 36 characters of text plus the terminator.
    char text[37];
    EXPECT_TRUE(ON_UuidFromString(ON_UuidToString(a, text)) == a);

    // Braces and lowercase hex are accepted on input; output at 237 is uppercase without braces.
    const ON_UUID mesh = ON_UuidFromString("{4ed7d4e4-e947-11d3-bfe5-0010830122f0}");
    EXPECT_EQ(0x4ED7D4E4u, mesh.Data1);
    EXPECT_EQ(0xE947, mesh.Data2);
    EXPECT_EQ(0x11D3, mesh.Data3);
    EXPECT_EQ(0xF0, mesh.Data4[7]);
    EXPECT_STREQ("4ED7D4E4-E947-11D3-BFE5-0010830122F0", ON_UuidToString(mesh, text));
    // The cases are empty, truncated, one digit short, a wrong separator and a non-hex digit. Each
    // parses to nil.
    for (const char* bad : {"", "4ED7D4E4", "4ED7D4E4-E947-11D3-BFE5-0010830122F",
                            "4ED7D4E4xE947-11D3-BFE5-0010830122F0", "GED7D4E4-E947-11D3-BFE5-0010830122F0"})
        EXPECT_TRUE(ON_UuidIsNil(ON_UuidFromString(bad))) << bad;
    EXPECT_TRUE(ON_UuidIsNil(ON_UuidFromString(nullptr)));
    // The nil uuid compares lower than the mesh uuid.
    EXPECT_LT(ON_UuidCompare(ON_nil_uuid, mesh), 0);
}
