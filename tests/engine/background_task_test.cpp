// Work on a thread of its own: its result, a stop it is asked for, what it throws, and
// that the per-thread log of the game keeps a worker's lines out of the caller's sinks.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/background_task.hpp"
#include "engine/debug.hpp"

using namespace engine;

TEST(BackgroundTask, GivesItsResultAndStopsWhenAsked) {
    BackgroundTask<int> sum([](const std::atomic<bool>&) { return 6 * 7; });
    EXPECT_TRUE(sum.running());
    EXPECT_EQ(sum.take(), 42);
    EXPECT_FALSE(sum.running());

    BackgroundTask<int> endless([](const std::atomic<bool>& stop) {
        int turns = 0;
        while (!stop) {
            ++turns;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return -1;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(endless.ready());
    endless.cancel();
    EXPECT_EQ(endless.take(), -1);
}

TEST(BackgroundTask, RethrowsWhatTheWorkThrewAndAnAbandonedTaskEndsWithItsOwner) {
    BackgroundTask<int> bad([](const std::atomic<bool>&) -> int { throw std::runtime_error("no level"); });
    EXPECT_THROW(bad.take(), std::runtime_error);
    std::atomic<bool> saw_stop{false};
    {
        BackgroundTask<int> left([&](const std::atomic<bool>& stop) {
            while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            saw_stop = true;
            return 0;
        });
    }
    EXPECT_TRUE(saw_stop) << "destroying a task stops its work and waits for it";
}

TEST(BackgroundTask, AWorkersLogLinesStayOnItsThread) {
    LogCapture log;
    BackgroundTask<bool> work([](const std::atomic<bool>&) {
        Debug::Log("from the worker");
        return Debug::development();
    });
    EXPECT_TRUE(work.take());
    Debug::Log("from the caller");
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"from the caller"}));
}
