#include "MeshBuilder.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "KorAcadGeometry.h"

namespace {

// Faces per batch: enough that handing a batch over costs little beside
// building it. A polyface mesh goes over alone.
constexpr std::size_t kBatchSize = 2048;
// A few workers keep up with the reading thread, which does more per face.
constexpr unsigned kMaxWorkers = 4;

} // namespace

MeshBuilder::~MeshBuilder()
{
    try {
        Finish();
    } catch (...) {
        // The caller is already leaving with an error of its own.
    }
}

void MeshBuilder::Add(const AcDbFace& face, const ON_Color& color, ON_Mesh& mesh)
{
    if (m_batch.faces.empty())
        m_batch.faces.reserve(kBatchSize);
    FaceJob& job = m_batch.faces.emplace_back();
    job.mesh = &mesh;
    job.count = KorAcadGeometry::FaceCorners(face, job.corner);
    job.color = color;
    if (m_batch.faces.size() == kBatchSize)
        Hand(std::exchange(m_batch, Batch()));
}

void MeshBuilder::Add(ON_Mesh&& records, const ON_Color& color, ON_Mesh& mesh, int order)
{
    Batch batch;
    batch.polyfaces.push_back({std::move(records), &mesh, color, order});
    Hand(std::move(batch));
}

void MeshBuilder::Finish()
{
    Batch last = std::exchange(m_batch, Batch());
    if (m_workers.empty()) {
        Build(last);
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_finishing = true;
        m_queue.push_back(std::move(last));
    }
    m_queued.notify_all();
    Work(); // this thread helps until nothing is queued
    for (std::thread& worker : m_workers)
        worker.join();
    m_workers.clear();
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}

void MeshBuilder::Build(Batch& batch)
{
    for (const FaceJob& job : batch.faces) {
        KorAcadGeometry::CornersToMesh(job.corner, job.count, *job.mesh);
        job.mesh->m_C.Append(job.color);
    }
    for (PolyfaceJob& job : batch.polyfaces) {
        if (KorAcadGeometry::FinishMesh(job.records, *job.mesh)) {
            job.mesh->m_C.Append(job.color);
            continue;
        }
        std::lock_guard lock(m_mutex);
        m_failed.emplace_back(job.mesh, job.order);
    }
}

void MeshBuilder::Hand(Batch&& batch)
{
    if (!m_started) {
        m_started = true;
        const unsigned threads = std::min(kMaxWorkers, std::max(std::thread::hardware_concurrency(), 2u) - 1);
        // A process out of threads builds with the workers it got, or alone.
        try {
            for (unsigned i = 0; i < threads; ++i)
                m_workers.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
        }
    }
    if (m_workers.empty()) {
        Build(batch);
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(batch));
    }
    m_queued.notify_one();
}

void MeshBuilder::Work()
{
    for (;;) {
        Batch batch;
        {
            std::unique_lock lock(m_mutex);
            m_queued.wait(lock, [this] { return !m_queue.empty() || m_finishing; });
            if (m_queue.empty())
                return;
            batch = std::move(m_queue.back());
            m_queue.pop_back();
        }
        try {
            Build(batch);
        } catch (...) {
            std::lock_guard lock(m_mutex);
            if (!m_failure)
                m_failure = std::current_exception();
        }
    }
}
