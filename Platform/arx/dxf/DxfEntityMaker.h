// Makes the entities a drawing holds by the million, 3D faces and the VERTEX
// records of polylines, from their groups on the worker threads that scanned
// them, in storage of the drawing's that each worker has of its own. The
// drawing reader takes a made entity as it comes to its groups, and gives it
// what needs the drawing: its layer, handle and owner.
//
// Only entities whose groups all lie in one window are made. A VERTEX is
// made as the record its own flags mark; the reader takes it only where its
// polyline makes that record of it. An entity whose groups are at fault is
// not made: the reader reads it from its groups and reports the fault in
// file order. Its functions that read groups serve the reader's own path too.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AcDbObjectId.h"
#include "AdeskTypes.h"
#include "DxfEntityGroups.h"
#include "DxfGroupScanner.h"

class AcDbDatabase;
class AcDbEntity;
class AcDbFace;
class AcDbVertex;
class ArxObjectArena;
class DxfFileText;

class DxfEntityMaker : public DxfGroupScanner::Finisher
{
  public:
    // The text's pages that the reader has left far behind are given back
    // by the workers, when the text is a mapped file.
    DxfEntityMaker(AcDbDatabase& db, DxfFileText* file) : m_db(db), m_file(file) {}

    void prepare(unsigned workers) override;
    void finish(DxfGroupScanner::Window& window, unsigned worker) noexcept override;
    // The reader tells each layer it has found or made, so that an entity
    // made later on that layer is given it at once.
    void knowLayer(std::string_view name, AcDbObjectId id);

    // The record a VERTEX with these flags (group 70) is in the kind of
    // polyline the flags mark; none for a frame point of a splined polyline.
    static std::optional<DxfMadeEntity::Kind> recordKind(long long flags);
    // A new record of that kind (not a 3D face) from the groups of its VERTEX.
    static AcDbVertex* makeRecord(DxfMadeEntity::Kind kind, const DxfEntityGroups& vertex,
                                  ArxObjectArena& storage);
    // The value of a handle group, in the range a drawing's handles may take.
    static Adesk::UInt64 handleValue(const DxfGroup& group);
    // A face number (71 to 74) of a polyface mesh's face record.
    static Adesk::Int16 faceNumber(const DxfEntityGroups& face, int code);
    // The corners of a 3D face (10 to 13).
    static void setCorners(AcDbFace& face, const DxfEntityGroups& groups);
    // The colour of an entity (62 and 420).
    static void setColor(AcDbEntity& entity, const DxfEntityGroups& groups);

  private:
    struct Layer
    {
        std::string name;
        AcDbObjectId id;
    };
    struct Worker
    {
        ArxObjectArena* storage = nullptr;
        DxfEntityGroups groups;
        Layer last;         // the layer found last
        std::string missed; // a name not known when m_layerCount was missedAt
        std::size_t missedAt = 0;
    };

    // The id of a known layer, or the null id.
    AcDbObjectId knownLayer(Worker& worker, std::string_view name);

    // The entity of the groups at hand, or null for a kind not made ahead.
    static AcDbEntity* make(DxfMadeEntity& made, const DxfEntityGroups& groups, ArxObjectArena& storage);

    AcDbDatabase& m_db;
    DxfFileText* m_file;
    std::vector<Worker> m_workers;
    std::mutex m_layersMutex;
    std::vector<Layer> m_layers; // guarded by m_layersMutex
    std::atomic<std::size_t> m_layerCount{0};
};
