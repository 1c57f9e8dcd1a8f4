/*
 * Converts between flat triangle lists (nine floats per triangle, three corners of x, y, z) and
 * 3MF package bytes through lib3mf's C interface. Write gives equal corners one shared vertex
 * through a hash map keyed on their float bits, builds one mesh object and streams the package
 * into PackageSink's growing buffer. Read loads the bytes into a model and walks its build items,
 * handing each object to PackageReader. PackageReader descends through components, composing
 * Transforms on the way, and appends the placed corners. Every lib3mf call goes through Check, so
 * the first failure throws ToolkitError, and Handle releases each object on every path out.
 */
#include "ThreeMfPackage.h"

#include "ToolkitError.h"

#include <Model/COM/NMR_DLLInterfaces.h>

#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

using namespace NMR;

// LeakSanitizer's switch, present only when a sanitizer runtime is loaded.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

// lib3mf 1.8.1 never frees the zip entries it opens while reading a package
// (a few hundred bytes a read); under LeakSanitizer those are marked known.
class KnownLibraryLeaks
{
  public:
    KnownLibraryLeaks()
    {
        // A weak symbol is null when no sanitizer runtime defines it, so the call is made only
        // when the function exists.
        if (__lsan_disable)
            __lsan_disable();
    }
    ~KnownLibraryLeaks()
    {
        if (__lsan_enable)
            __lsan_enable();
    }
    // Not copyable, since a copy would pair one disable with two enables.
    KnownLibraryLeaks(const KnownLibraryLeaks&) = delete;
    KnownLibraryLeaks& operator=(const KnownLibraryLeaks&) = delete;
};

// Owns one lib3mf object.
class Handle
{
  public:
    Handle() = default;
    // Only a Handle that a call filled through Out holds an object; one never filled holds null
    // and its destructor does nothing.
    ~Handle()
    {
        if (m_object)
            lib3mf_release(m_object);
    }
    // Not copyable, since two copies would release the same object twice.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    PLib3MFBase* Get() const { return m_object; }
    // Gives lib3mf the slot for a new object; each Handle here is filled by exactly one call, so
    // no held object is overwritten.
    PLib3MFBase** Out() { return &m_object; }

  private:
    PLib3MFBase* m_object = nullptr;
};

// x' = m[0][0] x + m[0][1] y + m[0][2] z + m[0][3], and so on per row.
struct Transform
{
    // Starts as the identity with zero translation, which is the placement of a build item that
    // has no transform.
    double m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Transform Of(const MODELTRANSFORM& t)
    {
        Transform result;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                result.m[r][c] = t.m_fFields[r][c];
        return result;
    }
    // This transform applied after the inner one.
    Transform After(const Transform& inner) const
    {
        // Composes as 4 by 4 affine matrices with an implied bottom row of 0 0 0 1. The linear
        // part is the matrix product, and the translation is this matrix applied to the inner
        // translation plus this translation. For example, an inner shift of x by 1 followed by a
        // doubling of x gives x' = 2x + 2.
        Transform result;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                result.m[r][c] = m[r][0] * inner.m[0][c] + m[r][1] * inner.m[1][c] + m[r][2] * inner.m[2][c] +
                                 (c == 3 ? m[r][3] : 0.0);
        return result;
    }
    // Computes in double and rounds each coordinate to float once. p and out must not overlap,
    // because out[0] is written before the later rows read p[0] again.
    void Apply(const float* p, float* out) const
    {
        for (int r = 0; r < 3; ++r)
            out[r] = static_cast<float>(m[r][0] * p[0] + m[r][1] * p[1] + m[r][2] * p[2] + m[r][3]);
    }
};

// Components may nest; deeper nesting than this is taken as a cycle.
constexpr int kMaxDepth = 32;

// The text of every read failure; lib3mf's detail or a reason in parentheses is appended to it.
const char* const kReadError = "RP file is not a readable 3MF package";

// Turns a failing lib3mf result into ToolkitError. The last error of source is appended only when
// source is given, the query succeeds and the text is not empty. Source is null where no object
// exists yet, as for lib3mf_createmodel.
void Check(LIB3MFRESULT result, PLib3MFBase* source, const char* text)
{
    if (result == LIB3MF_OK)
        return;
    std::string message = text;
    DWORD code = 0;
    LPCSTR detail = nullptr;
    if (source && lib3mf_getlasterror(source, &code, &detail) == LIB3MF_OK && detail && *detail)
        message += std::string(" (") + detail + ")";
    throw ToolkitError(message);
}

class PackageReader
{
  public:
    // The reader appends to the caller's vector, which must outlive it; each triangle adds nine
    // floats in its face order.
    explicit PackageReader(std::vector<float>& triangles) : m_triangles(triangles) {}

    void AddObject(PLib3MFBase* object, const Transform& placement, int depth)
    {
        // Depth is 0 for a build item's object and rises by one per component level, so the 33rd
        // nested level throws instead of recursing without end.
        if (depth > kMaxDepth)
            throw ToolkitError(std::string(kReadError) + " (components nest too deeply)");
        BOOL isMesh = false, isComponents = false;
        Check(lib3mf_object_ismeshobject(object, &isMesh), object, kReadError);
        Check(lib3mf_object_iscomponentsobject(object, &isComponents), object, kReadError);
        // An object that is neither a mesh nor a components object adds no triangles.
        if (isMesh)
            AddMesh(object, placement);
        else if (isComponents)
            AddComponents(object, placement, depth);
    }

  private:
    void AddMesh(PLib3MFBase* mesh, const Transform& placement)
    {
        DWORD vertexCount = 0, triangleCount = 0;
        Check(lib3mf_meshobject_getvertexcount(mesh, &vertexCount), mesh, kReadError);
        Check(lib3mf_meshobject_gettrianglecount(mesh, &triangleCount), mesh, kReadError);
        std::vector<MODELMESHVERTEX> vertices(vertexCount);
        std::vector<MODELMESHTRIANGLE> faces(triangleCount);
        DWORD got = 0;
        // The copy calls are skipped for zero counts, where data() of an empty vector may be null.
        if (vertexCount > 0)
            Check(lib3mf_meshobject_getvertices(mesh, vertices.data(), vertexCount, &got), mesh, kReadError);
        if (triangleCount > 0)
            Check(lib3mf_meshobject_gettriangleindices(mesh, faces.data(), triangleCount, &got), mesh,
                  kReadError);
        // Reserves nine floats per triangle up front so the inserts below do not reallocate.
        m_triangles.reserve(m_triangles.size() + size_t(triangleCount) * 9);
        for (const MODELMESHTRIANGLE& face : faces) {
            // The indices are checked before any corner of the face is appended. On a throw, the
            // partly filled vector is Read's local and is discarded with the exception.
            if (face.m_nIndices[0] >= vertexCount || face.m_nIndices[1] >= vertexCount ||
                face.m_nIndices[2] >= vertexCount)
                throw ToolkitError(std::string(kReadError) + " (a triangle names a missing vertex)");
            for (DWORD index : face.m_nIndices) {
                float corner[3];
                // Each corner is placed by the full composed placement before it is stored.
                placement.Apply(vertices[index].m_fPosition, corner);
                m_triangles.insert(m_triangles.end(), corner, corner + 3);
            }
        }
    }

    void AddComponents(PLib3MFBase* object, const Transform& placement, int depth)
    {
        DWORD count = 0;
        Check(lib3mf_componentsobject_getcomponentcount(object, &count), object, kReadError);
        for (DWORD i = 0; i < count; ++i) {
            // Both handles are released at the end of each round, after the child object has been
            // read completely.
            Handle component, child;
            Check(lib3mf_componentsobject_getcomponent(object, i, component.Out()), object, kReadError);
            Check(lib3mf_component_getobjectresource(component.Get(), child.Out()), component.Get(),
                  kReadError);
            MODELTRANSFORM transform;
            Check(lib3mf_component_gettransform(component.Get(), &transform), component.Get(), kReadError);
            // The component's transform applies first and the parent placement after it. So a
            // component shifted by 1 in x, inside an item shifted by 10, lands at x + 11.
            AddObject(child.Get(), placement.After(Transform::Of(transform)), depth + 1);
        }
    }

    std::vector<float>& m_triangles;
};

// The package as lib3mf writes it: at the current position, which it may
// move back to fill in sizes. The callbacks answer 0 for success.
struct PackageSink
{
    // bytes holds the package written so far. position is where the next write lands, and it can
    // sit below bytes.size() after a seek back.
    std::vector<uint8_t> bytes;
    size_t position = 0;

    static uint32_t Write(const uint8_t* data, uint32_t size, void* self)
    {
        auto& sink = *static_cast<PackageSink*>(self);
        // The buffer grows only when a write reaches past its end. For example, with 100 bytes and
        // position 40, writing 8 bytes overwrites bytes 40 to 47 and keeps the length at 100.
        if (sink.bytes.size() < sink.position + size)
            sink.bytes.resize(sink.position + size);
        std::memcpy(sink.bytes.data() + sink.position, data, size);
        sink.position += size;
        return 0;
    }
    static uint32_t Seek(uint64_t position, void* self)
    {
        auto& sink = *static_cast<PackageSink*>(self);
        // A seek past the end is refused with 1; a seek to exactly the end is allowed, and the
        // next write appends.
        if (position > sink.bytes.size())
            return 1;
        sink.position = static_cast<size_t>(position);
        return 0;
    }
};

struct CornerKey
{
    // The bit patterns of the three coordinates, copied from the floats.
    uint32_t bits[3];
    // Equality is on bit patterns, not on float values. KeyOf turns -0 into +0, and Write drops
    // non-finite triangles before any key is made.
    bool operator==(const CornerKey& other) const { return std::memcmp(bits, other.bits, sizeof bits) == 0; }
};

struct CornerHash
{
    // Mixes the three bit patterns in turn with xor and multiply, then folds the high bits down so
    // the low bits that pick a bucket depend on all of them.
    size_t operator()(const CornerKey& key) const
    {
        uint64_t h = 0x9E3779B97F4A7C15ull;
        for (uint32_t b : key.bits)
            h = (h ^ b) * 0x100000001B3ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

CornerKey KeyOf(const float* p)
{
    CornerKey key;
    for (int i = 0; i < 3; ++i) {
        const float value = p[i] + 0.0f; // -0 and +0 are one corner
        std::memcpy(&key.bits[i], &value, sizeof value);
    }
    return key;
}

} // namespace

std::vector<uint8_t> ThreeMfPackage::Write(const std::vector<float>& triangles)
{
    const char* const kWriteError = "Unable to build the 3MF package";
    std::vector<MODELMESHVERTEX> vertices;
    std::vector<MODELMESHTRIANGLE> faces;
    std::unordered_map<CornerKey, DWORD, CornerHash> indexOf;
    // A trailing remainder of fewer than nine floats is ignored by the integer division; for
    // example, 20 floats give 2 triangles.
    const size_t count = triangles.size() / 9;
    // A closed surface without holes made of F triangles has F/2 + 2 vertices, so this reserve
    // avoids rehashing for such meshes.
    indexOf.reserve(count / 2 + 3);
    faces.reserve(count);
    for (size_t t = 0; t < count; ++t) {
        const float* corners = triangles.data() + 9 * t;
        MODELMESHTRIANGLE face;
        bool finite = true;
        // A triangle with any NaN or infinite coordinate is skipped whole, before any of its
        // corners enters the map.
        for (int k = 0; k < 9; ++k)
            finite = finite && std::isfinite(corners[k]);
        if (!finite)
            continue;
        for (int k = 0; k < 3; ++k) {
            // try_emplace enters a new corner with the next vertex index. A corner already present
            // keeps its first index, so equal corners of different triangles share one vertex.
            auto [slot, added] =
                indexOf.try_emplace(KeyOf(corners + 3 * k), static_cast<DWORD>(vertices.size()));
            if (added) {
                MODELMESHVERTEX vertex;
                std::memcpy(vertex.m_fPosition, corners + 3 * k, sizeof vertex.m_fPosition);
                vertices.push_back(vertex);
            }
            face.m_nIndices[k] = slot->second;
        }
        // A triangle that names one vertex twice covers no area and is dropped.
        if (face.m_nIndices[0] != face.m_nIndices[1] && face.m_nIndices[1] != face.m_nIndices[2] &&
            face.m_nIndices[0] != face.m_nIndices[2])
            faces.push_back(face);
    }

    // writer is declared after model, so it is released before the model it was queried from.
    Handle model, writer;
    Check(lib3mf_createmodel(model.Out()), nullptr, kWriteError);
    // With no faces left, the model gets no object or build item, and a package is still written.
    if (!faces.empty()) {
        Handle mesh, item;
        Check(lib3mf_model_addmeshobject(model.Get(), mesh.Out()), model.Get(), kWriteError);
        Check(lib3mf_object_setnameutf8(mesh.Get(), "Mesh"), mesh.Get(), kWriteError);
        Check(lib3mf_meshobject_setgeometry(mesh.Get(), vertices.data(), static_cast<DWORD>(vertices.size()),
                                            faces.data(), static_cast<DWORD>(faces.size())),
              mesh.Get(), kWriteError);
        // Passing nullptr places the build item without a transform.
        Check(lib3mf_model_addbuilditem(model.Get(), mesh.Get(), nullptr, item.Out()), model.Get(),
              kWriteError);
    }
    Check(lib3mf_model_querywriter(model.Get(), "3mf", writer.Out()), model.Get(), kWriteError);
    PackageSink sink;
    // The callbacks go in as plain function pointers; lib3mf calls them with &sink as the last
    // argument.
    Check(lib3mf_writer_writetocallback(writer.Get(), reinterpret_cast<void*>(&PackageSink::Write),
                                        reinterpret_cast<void*>(&PackageSink::Seek), &sink),
          writer.Get(), kWriteError);
    // Only the buffer is returned; its length is the furthest extent any write reached.
    return std::move(sink.bytes);
}

std::vector<float> ThreeMfPackage::Read(const std::vector<uint8_t>& bytes)
{
    std::vector<float> triangles;
    // items is declared last, so it is released first, before the model it came from.
    Handle model, reader, items;
    Check(lib3mf_createmodel(model.Out()), nullptr, kReadError);
    Check(lib3mf_model_queryreader(model.Get(), "3mf", reader.Out()), model.Get(), kReadError);
    {
        // lib3mf takes the buffer as writable but only reads it.
        const KnownLibraryLeaks knownLeaks;
        // The guard's scope ends right after this call, so leaks from the later calls are still
        // reported.
        Check(lib3mf_reader_readfrombuffer(reader.Get(), const_cast<BYTE*>(bytes.data()), bytes.size()),
              reader.Get(), kReadError);
    }
    Check(lib3mf_model_getbuilditems(model.Get(), items.Out()), model.Get(), kReadError);
    PackageReader package(triangles);
    // Each round advances first and stops when movenext reports no more items, so a package with
    // no build items gives an empty vector.
    for (;;) {
        BOOL more = false;
        Check(lib3mf_builditemiterator_movenext(items.Get(), &more), items.Get(), kReadError);
        if (!more)
            break;
        Handle item, object;
        Check(lib3mf_builditemiterator_getcurrent(items.Get(), item.Out()), items.Get(), kReadError);
        Check(lib3mf_builditem_getobjectresource(item.Get(), object.Out()), item.Get(), kReadError);
        // Stays the identity unless the item carries its own transform.
        Transform placement;
        BOOL placed = false;
        Check(lib3mf_builditem_hasobjecttransform(item.Get(), &placed), item.Get(), kReadError);
        if (placed) {
            MODELTRANSFORM transform;
            Check(lib3mf_builditem_getobjecttransform(item.Get(), &transform), item.Get(), kReadError);
            placement = Transform::Of(transform);
        }
        package.AddObject(object.Get(), placement, 0);
    }
    return triangles;
}
