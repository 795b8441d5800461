// A run in real time gets its long-to-make clips made in the background and never waits
// for them; every other run waits, so that it repeats exactly.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/background_jobs.hpp"
#include "engine/screen.hpp"
#include "engine/world.hpp"

using namespace engine;

namespace {

constexpr float kFrame = World::kHeadlessFrame;

// A provider that makes a one-second clip of 0.25 once the test lets it.
struct HeldProvider {
    // Two signals in opposite directions: `release` lets the provider finish, `start` tells the
    // test that it has begun. Everything is held by shared pointer because the provider is copied
    // and a promise can't be; the copies then share one state, which also outlives this struct if
    // need be.
    std::shared_ptr<std::promise<void>> release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    std::shared_ptr<std::thread::id> made_on = std::make_shared<std::thread::id>();
    std::shared_ptr<std::promise<void>> start = std::make_shared<std::promise<void>>();
    std::shared_future<void> started = start->get_future().share();

    Assets::ClipProvider provider() const {
        // Captures the shared parts by value rather than `this`, so the provider may run on
        // another thread after the struct is gone.
        return [released = released, calls = calls, made_on = made_on, start = start] {
            // Signalled before the wait, so that a test can know the clip is in the making while
            // it is still held. A promise takes a value once, so a second run of the same provider
            // would throw here.
            start->set_value();
            released.wait();
            ++*calls;
            *made_on = std::this_thread::get_id();
            auto c = std::make_shared<AudioClip>();
            c->name = "made";
            c->sample_rate = 1000;
            // 1000 samples at a rate of 1000 a second: one second of sound.
            c->samples.assign(1000, 0.25f);
            return AudioClipRef(c);
        };
    }
    // To be called once per provider, as a second `set_value()` throws.
    void let_go() { release->set_value(); }
};

// Polls for about two seconds, then gives up, so a condition that never comes true fails the test
// instead of hanging it. `done` is asked once more at the end, so it has to bear repeated calls.
template <class F>
bool soon(F done) {
    for (int i = 0; i < 2000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

}  // namespace

TEST(BackgroundJobs, RunInTheirOrderAwayFromTheCallerAndAreToldWhenDropped) {
    // The jobs write `log` from their own thread while the test polls it, so both sides take this
    // lock.
    std::mutex m;
    std::vector<std::string> log;
    auto note = [&](const std::string& s) {
        std::lock_guard lock(m);
        log.push_back(s);
    };
    std::promise<void> hold;
    std::shared_future<void> held = hold.get_future().share();
    {
        BackgroundJobs jobs;
        jobs.post([&, held](bool run) {
            note(run ? "first" : "first dropped");
            held.wait();
        });
        jobs.post([&](bool run) { note(run ? "second" : "second dropped"); });
        // Waits until the first job has really begun. Otherwise the jobs could go away before it
        // started, and it would be dropped instead of run.
        ASSERT_TRUE(soon([&] {
            std::lock_guard lock(m);
            return !log.empty();
        }));
        // Has to come before the scope closes: the first job is blocked on it and could never end
        // while `jobs` goes away.
        hold.set_value();
        // Going away while the second may not have started: it runs or is dropped, never lost.
    }
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "first");
    EXPECT_TRUE(log[1] == "second" || log[1] == "second dropped") << log[1];

    BackgroundJobs ordered;
    std::vector<int> order;
    std::promise<void> done;
    // `order` needs no lock: the jobs run one after another, and the last one sets `done`, so the
    // read after the wait sees all five pushes.
    for (int i = 0; i < 5; ++i) ordered.post([&order, i](bool) { order.push_back(i); });
    ordered.post([&done](bool) { done.set_value(); });
    done.get_future().wait();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(ClipSoon, IsTheClipItselfInARunThatWaits) {
    Assets assets;
    HeldProvider p;
    assets.add_clip_provider("music", p.provider());
    // Released before the clip is asked for: here the provider runs within `clip_soon()` on this
    // very thread, which would wait for itself forever.
    p.let_go();
    const AudioClipRef c = assets.clip_soon("music");
    EXPECT_TRUE(c->ready());
    EXPECT_EQ(c->samples.size(), 1000u);
    EXPECT_EQ(*p.made_on, std::this_thread::get_id()) << "made on the caller's thread, in its frame";
}

TEST(ClipSoon, InARunInRealTimeIsHandedOutAtOnceAndArrivesLater) {
    Application app;
    app.set_real_time(true);
    Assets assets;
    // Ties the library to the application's real-time setting. Without it, as in the test above,
    // `clip_soon()` makes the clip on the spot.
    assets.follow(app);
    HeldProvider p;
    assets.add_clip_provider("music", p.provider());
    const AudioClipRef c = assets.clip_soon("music");
    EXPECT_EQ(c->name, "music");
    EXPECT_FALSE(c->ready());
    // The provider is still held, so this second request meets an unfinished clip and must not
    // start another.
    EXPECT_EQ(assets.clip_soon("music"), c) << "asked again: the same clip, made once";
    p.let_go();
    // The clip handed out earlier is filled in place, so holders of `c` get the sound without
    // asking again. Release has to come first, or this call would never return.
    EXPECT_EQ(assets.clip("music"), c) << "clip() waits for it";
    EXPECT_TRUE(c->ready());
    EXPECT_EQ(c->sample_rate, 1000);
    ASSERT_EQ(c->samples.size(), 1000u);
    EXPECT_NEAR(c->samples[500], 0.25f, 1e-4);
    EXPECT_FLOAT_EQ(c->length(), 1.0f);
    EXPECT_EQ(*p.calls, 1);
    EXPECT_NE(*p.made_on, std::this_thread::get_id());
}

TEST(ClipSoon, AClipStillToComeWhenTheLibraryGoesIsSilenceNotAHang) {
    HeldProvider running, queued;
    AudioClipRef first, second;
    {
        // Declared before `assets` and so destroyed after it: the library never outlives the
        // application it follows.
        Application app;
        app.set_real_time(true);
        Assets assets;
        assets.follow(app);
        assets.add_clip_provider("a", running.provider());
        assets.add_clip_provider("b", queued.provider());
        first = assets.clip_soon("a");
        second = assets.clip_soon("b");
        // Makes sure that "a" is being made and "b" is still waiting behind it when the library
        // goes.
        running.started.wait();
        // Released from a thread of its own, since this one will be in the destructor of `assets`,
        // waiting for "a" to be finished. The lambda holds its own share of the promise.
        std::thread([release = running.release] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            release->set_value();
        }).detach();
    }
    EXPECT_TRUE(first->ready());
    EXPECT_EQ(first->samples.size(), 1000u) << "the one being made was finished";
    // Returns although "b" was never made, because a dropped clip is completed with silence. Its
    // provider is never released, so had it been started this test would hang.
    second->wait();
    EXPECT_FLOAT_EQ(second->length(), 0.1f) << "the one not started is 0.1 s of silence";
    EXPECT_EQ(*queued.calls, 0);
}

TEST(ClipSoon, ASourceWaitsAtItsStartInRealTimeAndNeverInARunThatWaits) {
    for (const bool real_time : {true, false}) {
        SCOPED_TRACE(real_time ? "real time" : "waits");
        World w;
        w.app().set_real_time(real_time);
        HeldProvider p;
        w.assets().add_clip_provider("music", p.provider());
        // In a run that waits, the provider runs inside `clip_soon()` below, so it must be free to
        // finish by then.
        if (!real_time) p.let_go();
        AudioSource& s = w.create_object("speaker").add_component<AudioSource>();
        s.set_clip(w.assets().clip_soon("music"));
        s.play();
        // Five frames pass in both runs: a held source stays at 0, while one whose clip is ready
        // moves on.
        for (int i = 0; i < 5; ++i) w.step(kFrame);
        if (real_time) {
            EXPECT_TRUE(s.is_playing());
            EXPECT_EQ(s.time(), 0.0f) << "held while its clip is made";
            p.let_go();
            ASSERT_TRUE(soon([&] { return s.clip()->ready(); }));
            // One frame after the clip is ready is enough for the held source to start; it needs
            // no second `play()`.
            w.step(kFrame);
        }
        EXPECT_GT(s.time(), 0.0f);
        w.step(kFrame);
        EXPECT_TRUE(s.is_playing());
    }
}
