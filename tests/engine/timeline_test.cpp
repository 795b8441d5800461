/*
 * Plays a two-second timeline frame by frame and checks when its clips take effect. The tracks,
 * the duration and the binding are set while the director is inactive, because activating it
 * starts playback.
 */
#include <gtest/gtest.h>

#include "engine/render/timeline_player.hpp"
#include "engine/world.hpp"

using namespace engine;

TEST(Timeline, BoundTracksSwitchObjectsAndSignalsFireOnTime) {
    World w;
    GameObject& board = w.create_object("board");
    board.set_active(false);
    GameObject& director = w.create_object("director");
    director.set_active(false);
    auto& tl = director.add_component<TimelinePlayer>();
    std::vector<int64_t> signals;
    tl.tracks = {{"CurrentTilesetActivation", {{TimelineClip::Kind::activation, 0.5f, 1.0f, "", {}}}},
                 {"Unbound", {{TimelineClip::Kind::activation, 0, 2, "", {}}}},
                 {"Events", {{TimelineClip::Kind::signal, 1.0f, 0, "", [&] {
                                  signals.push_back(w.time().frame_count());
                              }}}}};
    tl.duration = 2;
    tl.bind("CurrentTilesetActivation", &board);
    director.set_active(true);  // plays on activation
    EXPECT_TRUE(tl.is_playing());
    for (int i = 0; i < 29; ++i) w.step(World::kHeadlessFrame);
    EXPECT_FALSE(board.active_self());
    w.step(World::kHeadlessFrame);
    EXPECT_TRUE(board.active_self()) << "switched on at 0.5 s";
    // The clip runs from 0.5 s to 1.5 s; 30 + 60 steps reach frame 90, its end.
    for (int i = 0; i < 60; ++i) w.step(World::kHeadlessFrame);
    EXPECT_FALSE(board.active_self()) << "and off again 1 s later";
    EXPECT_EQ(signals, (std::vector<int64_t>{60}));
    // 130 frames in total, past the 120 that the duration of 2 s takes.
    for (int i = 0; i < 40; ++i) w.step(World::kHeadlessFrame);
    EXPECT_FALSE(tl.is_playing());
}
