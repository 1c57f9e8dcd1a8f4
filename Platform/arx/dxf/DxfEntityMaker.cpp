/*
 * Runs on the scanner's worker threads. prepare gives each worker its own arena and
 * DxfEntityGroups; finish then splits each window at its 0 groups and builds each 3DFACE or VERTEX
 * lying wholly inside it through make. Each result goes into window.made with its group range,
 * line, layer and, for faces, handle. Layer ids come from knownLayer, which searches the list that
 * knowLayer fills under a mutex, with a per-worker cache of the last hit and the last miss. An
 * entity whose groups throw DxfError is simply not made.
 */
#include "DxfEntityMaker.h"

#include <new>

#include "AcDb2dVertex.h"
#include "AcDb3dPolylineVertex.h"
#include "AcDbDatabase.h"
#include "AcDbFace.h"
#include "AcDbFaceRecord.h"
#include "AcDbPolyFaceMeshVertex.h"
#include "AcDbPolygonMeshVertex.h"
#include "DxfFileText.h"
#include "DxfFlags.h"

using Kind = DxfMadeEntity::Kind;

// Made ahead and never taken, they go with the drawing without their destructors.
static_assert(ArxPlainData<AcDbFace> && ArxPlainData<AcDbFaceRecord> &&
              ArxPlainData<AcDbPolyFaceMeshVertex> && ArxPlainData<AcDbPolygonMeshVertex> &&
              ArxPlainData<AcDb3dPolylineVertex> && ArxPlainData<AcDb2dVertex>);

// finish indexes m_workers by worker number, so this must run first with at least as many workers
// as the scanner uses.
void DxfEntityMaker::prepare(unsigned workers)
{
    m_workers.resize(workers);
    for (Worker& worker : m_workers)
        worker.storage = &m_db.addStorage();
}

void DxfEntityMaker::finish(DxfGroupScanner::Window& window, unsigned worker) noexcept
{
    // The reader is at most a few windows behind this one.
    if (m_file)
        m_file->passed(window.begin);
    Worker& w = m_workers[worker];
    const std::vector<DxfGroup>& groups = window.groups;
    // Groups before the first 0 group end an entity that began in an earlier window and are
    // skipped.
    std::size_t start = 0;
    while (start < groups.size() && groups[start].code != 0)
        ++start;
    while (start < groups.size()) {
        std::size_t end = start + 1;
        while (end < groups.size() && groups[end].code != 0)
            ++end;
        // With groups [10, 0 3DFACE, 10, 20, 0 VERTEX, 10], the face spans 1..4 and is made, while
        // the VERTEX reaches the window's end. It may go on, so the last entity of every window is
        // left to the reader.
        if (end == groups.size())
            return; // its groups go on in the next window
        const DxfGroup& type = groups[start];
        if (type.value == "3DFACE" || type.value == "VERTEX") {
            w.groups.start(type.value, type.line);
            // The run leaves out the type group. As the first run it is borrowed from
            // window.groups, not copied.
            w.groups.add({groups.data() + start + 1, end - start - 1});
            DxfMadeEntity made;
            try {
                if (AcDbEntity* object = make(made, w.groups, *w.storage)) {
                    made.start = start;
                    made.end = end;
                    made.line = type.line;
                    made.object = object;
                    if (const DxfGroup* layer = w.groups.find(8)) {
                        made.setLayer(layer->value);
                        // An unknown layer leaves layerSet false with the name kept, so the reader
                        // can assign it later.
                        if (const AcDbObjectId id = knownLayer(w, layer->value); !id.isNull()) {
                            object->setLayerUnchecked(id);
                            made.layerSet = true;
                        }
                    }
                    if (made.kind == Kind::Face) { // records get handles of their own
                        made.handle = w.groups.find(5);
                        made.handleValue = made.handle ? handleValue(*made.handle) : 0;
                    }
                    window.made.push_back(made);
                }
            } catch (const DxfError&) {
                // The reader reads it from its groups and reports the fault.
            } catch (const std::bad_alloc&) {
                return; // so does it with the rest, if it can
            }
        }
        // The next entity starts at this one's 0 group.
        start = end;
    }
}

void DxfEntityMaker::knowLayer(std::string_view name, AcDbObjectId id)
{
    std::lock_guard lock(m_layersMutex);
    // m_layerCount is updated after the push, so a worker reading it without the lock never counts
    // a layer that is not yet in the list.
    m_layers.push_back({std::string(name), id});
    m_layerCount = m_layers.size();
}

AcDbObjectId DxfEntityMaker::knownLayer(Worker& w, std::string_view name)
{
    // A repeat of the last layer found needs no lock.
    if (!w.last.id.isNull() && name == w.last.name)
        return w.last.id;
    // A name missed is looked up again only once more layers are known.
    const std::size_t known = m_layerCount;
    // If the name missed when the count was 3 and the count is still 3, no new layer can match.
    // The lookup returns null without locking until the reader adds a layer.
    if (known == w.missedAt && name == w.missed)
        return {};
    std::lock_guard lock(m_layersMutex);
    // When names repeat, the first one in the list wins.
    for (const Layer& layer : m_layers)
        if (layer.name == name) {
            w.last = layer;
            return layer.id;
        }
    w.missed = name;
    w.missedAt = known;
    return {};
}

AcDbEntity* DxfEntityMaker::make(DxfMadeEntity& made, const DxfEntityGroups& groups, ArxObjectArena& storage)
{
    AcDbEntity* entity = nullptr;
    if (groups.type() == "3DFACE") {
        // One with followers or a linetype is left to the reader, which
        // reads past the followers and looks the linetype up.
        if (groups.integer(66, 0) == 1 || groups.find(6))
            return nullptr;
        made.kind = Kind::Face;
        auto* face = AcDbDatabase::makeIn<AcDbFace>(storage);
        setCorners(*face, groups);
        // Group 67 = 1 marks paper space; absent means model space.
        made.paperSpace = groups.integer(67, 0) == 1;
        entity = face;
    } else {
        // Without group 70 the flags are 0, which makes a 2D vertex.
        const std::optional<Kind> kind = recordKind(groups.integer(70, 0));
        if (!kind)
            return nullptr;
        made.kind = *kind;
        entity = makeRecord(*kind, groups, storage);
    }
    // Both faces and records take their colour here.
    setColor(*entity, groups);
    return entity;
}

std::optional<Kind> DxfEntityMaker::recordKind(long long flags)
{
    using namespace DxfFlags;
    // For example, 192 (128 | 64) gives a polyface vertex and 128 alone a face record. 64 together
    // with 8 or 16 gives none, while 64 alone gives a mesh vertex. 16 gives none, 32 gives a 3D
    // vertex, and anything else, 8 alone included, gives a 2D vertex.
    if (flags & kFaceRecord)
        return flags & kMeshVertex ? Kind::PolyfaceVertex : Kind::FaceRecord;
    if (flags & kMeshVertex) // the reader sorts a smoothed mesh's frame from its surface
        return flags & (kSplineVertex | kSplineFrame) ? std::nullopt : std::optional(Kind::PolygonMeshVertex);
    if (flags & kSplineFrame)
        return std::nullopt;
    return flags & kPolyline3dVertex ? Kind::Vertex3d : Kind::Vertex2d;
}

AcDbVertex* DxfEntityMaker::makeRecord(Kind kind, const DxfEntityGroups& v, ArxObjectArena& storage)
{
    switch (kind) {
    case Kind::FaceRecord:
        return AcDbDatabase::makeIn<AcDbFaceRecord>(storage, faceNumber(v, 71), faceNumber(v, 72),
                                                    faceNumber(v, 73), faceNumber(v, 74));
    case Kind::PolyfaceVertex:
        return AcDbDatabase::makeIn<AcDbPolyFaceMeshVertex>(storage, v.point(10));
    case Kind::PolygonMeshVertex:
        return AcDbDatabase::makeIn<AcDbPolygonMeshVertex>(storage, v.point(10));
    case Kind::Vertex3d:
        return AcDbDatabase::makeIn<AcDb3dPolylineVertex>(storage, v.point(10));
    case Kind::Vertex2d:
        // Group 42 (the DXF bulge) defaults to 0 when absent.
        return AcDbDatabase::makeIn<AcDb2dVertex>(storage, v.point(10), v.real(42));
    case Kind::Face:
        break;
    }
    // Kind::Face breaks out of the switch to reach this line.
    return nullptr; // a 3D face is no record
}

Adesk::UInt64 DxfEntityMaker::handleValue(const DxfGroup& group)
{
    // Far below the top, so that handles counted on from it never wrap.
    constexpr Adesk::UInt64 kMaxHandle = 0xFFFFFFFFFFFFull;
    // Text that is not hexadecimal throws DxfError from hex().
    const Adesk::UInt64 handle = group.hex();
    // FFFFFFFFFFFF is accepted, while 1000000000000 (13 hex digits) throws.
    if (handle > kMaxHandle)
        throw DxfError(group.line, "handle " + std::string(group.value) + " out of range");
    return handle;
}

Adesk::Int16 DxfEntityMaker::faceNumber(const DxfEntityGroups& face, int code)
{
    // An absent group gives 0; a value outside ±32767 throws DxfError, so the cast cannot
    // overflow.
    return static_cast<Adesk::Int16>(face.integerIn(code, 0, -32767, 32767));
}

void DxfEntityMaker::setCorners(AcDbFace& face, const DxfEntityGroups& groups)
{
    // Corner i reads codes 10+i, 20+i and 30+i, so corner 2 comes from 12, 22 and 32.
    for (Adesk::UInt16 i = 0; i < 4; ++i)
        face.setVertexAt(i, groups.point(10 + i));
}

void DxfEntityMaker::setColor(AcDbEntity& entity, const DxfEntityGroups& groups)
{
    AcCmColor color;
    if (const DxfGroup* aci = groups.find(62)) {
        const long long index = aci->integer();
        // Values below 0 or above 256 are rejected here, before the narrowing cast.
        if (index < 0 || index > 256)
            throw DxfError(aci->line, "colour number " + std::to_string(index) + " outside 0..256");
        color.setColorIndex(static_cast<Adesk::UInt16>(index));
    }
    // Group 420 is applied after 62, so the true colour wins when both are given. For 0xFF8000 the
    // channels are 255, 128 and 0; bits above the low 24 are dropped by the casts.
    if (const DxfGroup* rgb = groups.find(420)) {
        const long long v = rgb->integer();
        color.setRGB(static_cast<Adesk::UInt8>(v >> 16), static_cast<Adesk::UInt8>(v >> 8),
                     static_cast<Adesk::UInt8>(v));
    }
    // An entity with neither group gets a default-constructed AcCmColor.
    entity.setColor(color);
}
