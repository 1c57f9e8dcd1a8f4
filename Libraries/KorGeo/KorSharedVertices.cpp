/*
 * Keeps, for each thread, a small least-recently-used cache of vertex hashes keyed by mesh
 * address. HashOf finds or claims an entry and stamps it with a rising clock. It rebuilds the hash
 * when the recorded array or count differs from the mesh's current ones. Remember stores the state
 * after the caller has added vertices, so the next HashOf reuses the hash instead of rebuilding
 * it.
 */
#include "KorSharedVertices.h"

#include <array>
#include <cstdint>

namespace {

struct Entry
{
    const ON_Mesh* mesh = nullptr;
    const ON_3fPoint* vertices = nullptr;
    int count = 0;
    // Clock value at the last HashOf; 0 for an entry never used, so unused entries are claimed
    // first.
    uint64_t lastUse = 0;
    KorVertexHash hash;
};

// Enough for a reader that fills several group meshes by turns; the least
// recently used hash gives way to a new mesh.
constexpr size_t kRemembered = 8;

struct Memory
{
    std::array<Entry, kRemembered> entries;
    uint64_t clock = 0;
};

thread_local Memory memory;

std::span<const ON_3fPoint> Vertices(const ON_Mesh& mesh)
{
    return {mesh.m_V.Array(), size_t(mesh.m_V.Count())};
}

bool Matches(const Entry& entry, const ON_Mesh& mesh)
{
    return entry.mesh == &mesh && entry.vertices == mesh.m_V.Array() && entry.count == mesh.m_V.Count();
}

// An entry already holding this address is returned. Otherwise the entry with the smallest lastUse
// is taken over. Its count of -1 never equals a vertex count, so the next Matches fails and HashOf
// rebuilds the hash.
Entry& EntryOf(const ON_Mesh& mesh)
{
    Entry* oldest = &memory.entries[0];
    for (Entry& entry : memory.entries) {
        if (entry.mesh == &mesh)
            return entry;
        if (entry.lastUse < oldest->lastUse)
            oldest = &entry;
    }
    oldest->mesh = &mesh;
    oldest->count = -1;
    return *oldest;
}

} // namespace

KorVertexHash& KorSharedVertices::HashOf(const ON_Mesh& mesh)
{
    Entry& entry = EntryOf(mesh);
    entry.lastUse = ++memory.clock;
    // This also fails when a reallocation moved the vertex array but left the count unchanged.
    if (!Matches(entry, mesh)) {
        const std::span<const ON_3fPoint> vertices = Vertices(mesh);
        entry.hash.Clear();
        entry.hash.Reserve(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i)
            entry.hash.Insert(vertices, int(i));
        entry.vertices = mesh.m_V.Array();
        entry.count = mesh.m_V.Count();
    }
    return entry.hash;
}

void KorSharedVertices::Remember(const ON_Mesh& mesh)
{
    Entry& entry = EntryOf(mesh);
    entry.vertices = mesh.m_V.Array();
    entry.count = mesh.m_V.Count();
}
