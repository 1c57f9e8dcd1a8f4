// Builds the meshes of many 3D faces on worker threads. The drawing is read
// on the calling thread only: it reads each face's corners and colour and
// hands them over with the mesh to fill, and goes on to the next entity while
// the meshes are built in batches. A mesh comes out as FaceToMesh makes it,
// with the colour as its single vertex colour.
#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "arx.h"
#include "opennurbs.h"

class FaceMeshBuilder
{
  public:
    FaceMeshBuilder() = default;
    // Finishes what is still to build (see Finish), errors aside.
    ~FaceMeshBuilder();
    FaceMeshBuilder(const FaceMeshBuilder&) = delete;
    FaceMeshBuilder& operator=(const FaceMeshBuilder&) = delete;

    // Reads the face (open for read). The mesh is filled by Finish() at the
    // latest; until then it must stay where it is and be left alone.
    void Add(const AcDbFace& face, const ON_Color& color, ON_Mesh& mesh);
    // Builds what is left, waits for the workers, and passes on a failure
    // of theirs (such as std::bad_alloc).
    void Finish();

  private:
    struct Job
    {
        ON_Mesh* mesh;
        ON_3fPoint corner[4];
        int count;
        ON_Color color;
    };
    using Batch = std::vector<Job>;

    static void Build(const Batch& batch);
    // Hands the batch at hand to the workers, starting them the first time.
    void Hand();
    void Work();

    Batch m_batch;
    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::vector<Batch> m_queue;
    bool m_finishing = false;
    std::exception_ptr m_failure;
    std::vector<std::thread> m_workers;
    bool m_started = false;
};
