/*
 * Runs queued jobs one at a time on a thread started by the first post(), with the mutex guarding
 * the queue and the stop flag but not held while a job runs.
 */
#include "engine/background_jobs.hpp"

namespace engine {

BackgroundJobs::~BackgroundJobs() {
    std::deque<Job> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(jobs_);
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    // After the join, so a dropped job never overlaps the running one.
    for (Job& j : dropped) j(false);
}

void BackgroundJobs::post(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
}

void BackgroundJobs::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job(true);
    }
}

}  // namespace engine
