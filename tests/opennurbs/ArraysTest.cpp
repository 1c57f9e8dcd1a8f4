/*
 * Exercises the openNURBS dynamic arrays: ON_ClassArray holding objects with constructors and
 * destructors, ON_SimpleArray of ints, and the derived ON_ObjectArray and ON_3dPointArray. Tracked
 * keeps a shared count of live instances, so tests can check that Empty, Destroy, copies and scope
 * exit create and destroy exactly the right number of elements. Other tests cover appending from
 * the array's own storage, inserts and removes at and past the ends, and requests too large to
 * allocate.
 */
#include "opennurbs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts live instances so ownership faults show up as a wrong number.
struct Tracked
{
    // Shared by every Tracked and never reset, so each test must end with it back at zero or the
    // exact counts in later tests go wrong.
    static inline int live = 0;
    std::string name;
    Tracked() { ++live; }
    explicit Tracked(std::string n) : name(std::move(n)) { ++live; }
    Tracked(const Tracked& o) : name(o.name) { ++live; }
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --live; }
};

} // namespace

TEST(ClassArray, EmptyKeepsStorageDestroyReleasesIt)
{
    {
        ON_ClassArray<Tracked> a;
        for (int i = 0; i < 10; ++i)
            a.Append(Tracked(std::to_string(i)));
        EXPECT_EQ(10, Tracked::live);
        const int capacity = a.Capacity();
        // Empty destroys the ten elements but keeps the block, so the capacity read just before
        // stays the same.
        a.Empty();
        EXPECT_EQ(0, a.Count());
        EXPECT_EQ(capacity, a.Capacity());
        EXPECT_EQ(0, Tracked::live);
        a.Append(Tracked("x"));
        a.Destroy();
        EXPECT_EQ(0, a.Count());
        EXPECT_EQ(0, a.Capacity());
        EXPECT_EQ(nullptr, a.Array());
        a.Append(Tracked("y"));
    }
    EXPECT_EQ(0, Tracked::live);
}

TEST(ClassArray, CopiesAreDeepAndSelfAssignmentIsNoOp)
{
    ON_ClassArray<Tracked> a;
    a.Append(Tracked("one"));
    a.Append(Tracked("two"));
    ON_ClassArray<Tracked> b(a);
    b[0].name = "changed";
    EXPECT_EQ("one", a[0].name);
    ON_ClassArray<Tracked>& alias = a;
    // Assigning an array to itself must keep both elements rather than emptying before copying.
    a = alias;
    ASSERT_EQ(2, a.Count());
    EXPECT_EQ("two", a[1].name);
    b = a;
    EXPECT_EQ("one", b[0].name);
    EXPECT_EQ(4, Tracked::live);
}

TEST(ClassArray, AppendOfOwnElementSurvivesGrowth)
{
    ON_ClassArray<Tracked> a;
    a.Append(Tracked("first"));
    for (int i = 0; i < 100; ++i)
        a.Append(a[0]);
    EXPECT_EQ(101, a.Count());
    EXPECT_EQ("first", a[100].name);

    ON_SimpleArray<int> s;
    s.Append(7);
    for (int i = 0; i < 9; ++i)
        s.Append(s.Count(), s.Array()); // doubles, reading from itself
    // One element doubled nine times: 2^9 = 512.
    EXPECT_EQ(512, s.Count());
    EXPECT_EQ(7, s[511]);
}

TEST(ClassArray, InsertRemoveAndBounds)
{
    ON_SimpleArray<int> s;
    for (int i : {1, 2, 4})
        s.Append(i);
    s.Insert(2, 3);
    s.Insert(0, 0);
    s.Insert(9, 99); // out of range: ignored
    ASSERT_EQ(5, s.Count());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(i, s[i]);
    s.Remove(0);
    // Remove(0) leaves {1,2,3,4}; of Remove() and Remove(-1) only one element, the 4, goes,
    // leaving {1,2,3}.
    s.Remove();
    s.Remove(-1);
    ASSERT_EQ(3, s.Count());
    EXPECT_EQ(1, *s.First());
    EXPECT_EQ(3, *s.Last());
    EXPECT_EQ(nullptr, s.At(3));
    EXPECT_EQ(nullptr, s.At(-1));
}

TEST(ObjectArray, AssignsToClassArray)
{
    ON_ObjectArray<ON_Mesh> meshes;
    meshes.AppendNew().SetVertex(0, ON_3dPoint(1, 2, 3));
    ON_ClassArray<ON_Mesh> copy;
    copy = meshes;
    ASSERT_EQ(1, copy.Count());
    EXPECT_EQ(ON_3fPoint(1, 2, 3), copy[0].m_V[0]);
}

TEST(PointArray, DestroyReleasesStorage)
{
    ON_3dPointArray points(16);
    points.Append(1, 2, 3);
    points.Append(ON_3dPoint(-1, 5, 0));
    const ON_BoundingBox box = points.BoundingBox();
    EXPECT_EQ(ON_3dPoint(-1, 2, 0), box.m_min);
    EXPECT_EQ(ON_3dPoint(1, 5, 3), box.m_max);
    points.Destroy();
    EXPECT_EQ(0, points.Capacity());
}

TEST(SimpleArray, ImpossibleSizesThrowInsteadOfWrapping)
{
    ON_SimpleArray<int> s;
    s.Append(1);
    // 2^31 elements is past what an int count can hold; both failed requests must leave the one
    // element untouched.
    EXPECT_THROW(s.Reserve(size_t(1) << 31), std::bad_alloc);
    EXPECT_THROW(s.SetCapacity(size_t(1) << 40), std::bad_alloc);
    EXPECT_EQ(1, s.Count());
    EXPECT_EQ(1, s[0]);
}
