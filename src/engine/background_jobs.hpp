// One thread that runs jobs handed to it, in the order they came, away from the frame
// loop (content that takes long to make: rendered music, for a run in real time). A job
// must not touch the World; it hands its result over through something thread-safe.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class BackgroundJobs {
public:
    // A job is told whether it is to run (false: dropped unstarted at shutdown), so that
    // whoever waits for its result is never left waiting.
    using Job = std::function<void(bool run)>;

    BackgroundJobs() = default;
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;
    // Lets the running job finish; the ones not started are dropped.
    ~BackgroundJobs();

    void post(Job job);

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;  // started with the first job
};

}  // namespace engine
