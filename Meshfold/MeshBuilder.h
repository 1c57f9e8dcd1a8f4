// Builds the meshes of many entities on worker threads: those of 3D faces
// from their corners, and those of polyface meshes from their records. The
// drawing is read on the calling thread only: it reads a face's corners, or
// a polyface mesh's records, and colour, hands them over with the mesh to
// fill, and goes on to the next entity while the meshes are built. A mesh
// comes out as FaceToMesh or PolyFaceMeshToMesh makes it, with the colour
// as its single vertex colour.
#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "arx.h"
#include "opennurbs.h"

class MeshBuilder
{
  public:
    MeshBuilder() = default;
    // Finishes what is still to build (see Finish), errors aside.
    ~MeshBuilder();
    MeshBuilder(const MeshBuilder&) = delete;
    MeshBuilder& operator=(const MeshBuilder&) = delete;

    // Reads the face (open for read). The mesh is filled by Finish() at the
    // latest; until then it must stay where it is and be left alone.
    void Add(const AcDbFace& face, const ON_Color& color, ON_Mesh& mesh);
    // Takes a polyface mesh's records as KorAcadGeometry::PolyFaceRecords
    // read them. The mesh is filled as Add's, unless they make no valid
    // mesh: it is then left untouched and listed by Failed() with the order
    // given, which ranks it among the caller's entities.
    void Add(ON_Mesh&& records, const ON_Color& color, ON_Mesh& mesh, int order);
    // Builds what is left, waits for the workers, and passes on a failure
    // of theirs (such as std::bad_alloc).
    void Finish();
    // After Finish: the meshes that were left untouched, with their order.
    const std::vector<std::pair<ON_Mesh*, int>>& Failed() const { return m_failed; }

  private:
    struct FaceJob
    {
        ON_Mesh* mesh;
        ON_3fPoint corner[4];
        int count;
        ON_Color color;
    };
    struct PolyfaceJob
    {
        ON_Mesh records;
        ON_Mesh* mesh;
        ON_Color color;
        int order;
    };
    struct Batch
    {
        std::vector<FaceJob> faces;
        std::vector<PolyfaceJob> polyfaces;
    };

    void Build(Batch& batch);
    // Hands a batch to the workers, starting them the first time.
    void Hand(Batch&& batch);
    void Work();

    Batch m_batch; // faces gathered for the next hand-over
    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::vector<Batch> m_queue;
    bool m_finishing = false;
    std::exception_ptr m_failure;
    std::vector<std::pair<ON_Mesh*, int>> m_failed;
    std::vector<std::thread> m_workers;
    bool m_started = false;
};
