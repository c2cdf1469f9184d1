#include "Engine/Render/PictureRequests.h"

#include <unistd.h>

#include "Engine/Render/RasterCache.h"
#include "Engine/Render/RasterizerProcess.h"
#include "Engine/Render/SvgRasterizer.h"

namespace Engine {

PictureRequests& PictureRequests::Shared() {
    static PictureRequests requests;
    return requests;
}

PictureRequests::PictureRequests() {
    // What the thread uses outlives it: statics made first are destroyed last.
    (void)RasterizerProcess::Shared();
    (void)RasterCache::Shared();
}

PictureRequests::~PictureRequests() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_ && owner_ == getpid()) {
        // A request under way ends now rather than at the program's answer.
        RasterizerProcess::Shared().Cancel();
        worker_->join();
    }
}

std::shared_ptr<PictureRequests::Job> PictureRequests::AskPixels(const std::string& path, int width, int height) {
    auto job = std::make_shared<Job>();
    job->path = path;
    job->width = width;
    job->height = height;
    return Ask(std::move(job));
}

std::shared_ptr<PictureRequests::Job> PictureRequests::AskSize(const std::string& path) {
    auto job = std::make_shared<Job>();
    job->path = path;
    job->sizeOnly = true;
    return Ask(std::move(job));
}

std::shared_ptr<PictureRequests::Job> PictureRequests::Ask(std::shared_ptr<Job> job) {
    const std::lock_guard lock(mutex_);
    if (owner_ != getpid()) {
        // A forked copy has none of its parent's threads: the parent's thread object is
        // not this process's to join, and what it had queued is the parent's.
        if (worker_) (void)worker_.release();
        queue_.clear();
        owner_ = getpid();
    }
    if (!worker_) worker_ = std::make_unique<std::thread>([this] { Run(); });
    queue_.push_back(job);
    wake_.notify_one();
    return job;
}

bool PictureRequests::Wait(const Job& job, Clock::time_point deadline) {
    if (job.Done()) return true;
    std::unique_lock lock(mutex_);
    if (deadline == Clock::time_point::max()) {
        answered_.wait(lock, [&job] { return job.Done(); });
        return true;
    }
    return answered_.wait_until(lock, deadline, [&job] { return job.Done(); });
}

void PictureRequests::Run() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Held by the queue alone: whoever asked has gone on (another screen).
        if (job.use_count() == 1) continue;
        std::string error;
        if (job->sizeOnly) {
            job->size = SvgRasterizer::DeclaredSize(job->path, &error);
        } else {
            job->argb = SvgRasterizer::RasterizeArgb(job->path, job->width, job->height, &error);
        }
        job->error = std::move(error);
        {
            // Under the lock, so that a waiter between its check and its sleep hears it.
            const std::lock_guard lock(mutex_);
            job->done.store(true, std::memory_order_release);
        }
        answered_.notify_all();
    }
}

} // namespace Engine
