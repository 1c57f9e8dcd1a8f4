#include "FaceMeshBuilder.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "KorAcadGeometry.h"

namespace {

// Faces per batch: enough that handing a batch over costs little beside
// building it.
constexpr std::size_t kBatchSize = 2048;
// A few workers keep up with the reading thread, which does more per face.
constexpr unsigned kMaxWorkers = 4;

} // namespace

FaceMeshBuilder::~FaceMeshBuilder()
{
    try {
        Finish();
    } catch (...) {
        // The caller is already leaving with an error of its own.
    }
}

void FaceMeshBuilder::Add(const AcDbFace& face, const ON_Color& color, ON_Mesh& mesh)
{
    if (m_batch.empty())
        m_batch.reserve(kBatchSize);
    Job& job = m_batch.emplace_back();
    job.mesh = &mesh;
    job.count = KorAcadGeometry::FaceCorners(face, job.corner);
    job.color = color;
    if (m_batch.size() == kBatchSize)
        Hand();
}

void FaceMeshBuilder::Finish()
{
    Batch last;
    last.swap(m_batch);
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

void FaceMeshBuilder::Build(const Batch& batch)
{
    for (const Job& job : batch) {
        KorAcadGeometry::CornersToMesh(job.corner, job.count, *job.mesh);
        job.mesh->m_C.Append(job.color);
    }
}

void FaceMeshBuilder::Hand()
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
        Build(m_batch);
        m_batch.clear();
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(m_batch));
    }
    m_queued.notify_one();
    m_batch = Batch();
}

void FaceMeshBuilder::Work()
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
