// Calm motion: the view stands still (the build's jolt, the rocket's and the ending's whole
// view shakes), a piece's flash lasts at least a third of a second on screen however fast
// the game runs, and the snow falls slower. Off, the game moves as it always has; without
// a stored choice, calm follows the device's request for reduced motion.
#include "support/play_world.hpp"

#include "content/formats/level_file.hpp"
#include "effects/snow_effect_controller.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "progress/comfort.hpp"

using namespace qx;
using qx::testing::PlayWorld;

namespace {

// The largest distance the camera and the board stood from where they started, over
// the level's recorded solution played by drags and then 5 s of the win.
float LargestViewMovement(const std::string& scene, bool calm) {
    PlayWorld w;
    Comfort::SetCalm(w.world, calm);
    w.open(scene);
    const engine::Vec3 camera = w.world.main_camera()->game_object().transform().position();
    const engine::Vec3 board = w.board().game_object().transform().position();
    float most = 0;
    auto measure = [&] {
        const engine::Camera* cam = w.world.main_camera();
        if (!cam || !w.gm->tileset) return;
        most = std::max(most, engine::Vec3::distance(cam->game_object().transform().position(), camera));
        most = std::max(most, engine::Vec3::distance(w.board().game_object().transform().position(), board));
    };
    const auto level = content::LevelFile::load(std::string(QUORLEX_CONTENT_DIR) + "/levels/" + scene + ".toml");
    for (const auto& step : level.solution) {
        w.until([&] {
            measure();
            return w.offered();
        });
        w.drag_to(step.cell.x, step.cell.y);
        w.until([&] {
            measure();
            return !w.gm->TurnInProgress();
        });
    }
    w.until([&] {
        measure();
        return w.gm->tintShown;
    });
    for (int f = 0; f < 5 * 60; ++f) {
        w.frames(1);
        measure();
    }
    return most;
}

}  // namespace

TEST(Calm, TheRocketLevelAndABombLevelMoveNoCameraWithCalmOnAndShakeWithoutIt) {
    for (const char* scene : {"LVL40", "LVL10"}) {
        SCOPED_TRACE(scene);
        EXPECT_GT(LargestViewMovement(scene, false), 0.01f) << "the game's own motion shakes the view";
        EXPECT_EQ(LargestViewMovement(scene, true), 0.0f);
    }
}

TEST(Calm, AFlashLastsAtLeastAThirdOfASecondOnScreenAtEverySpeed) {
    struct Case {
        bool calm;
        float speed, flash, stretch;
    };
    for (const Case c : {Case{false, 2, 0.2f, 1}, Case{true, 1, 0.2f, 1.0f / 0.6f}, Case{true, 2, 0.2f, 2.0f / 0.6f},
                         Case{true, 1, 0.5f, 1}, Case{true, 2, 0.5f, 2.0f / 1.5f}}) {
        SCOPED_TRACE(std::to_string(c.calm) + " " + std::to_string(c.speed) + " " + std::to_string(c.flash));
        engine::World world;
        Comfort::SetCalm(world, c.calm);
        ASSERT_TRUE(Comfort::UseGameSpeedForRun(world, c.speed));
        EXPECT_NEAR(Comfort::FlashStretch(world, c.flash), c.stretch, 1e-4);
        if (c.calm) {
            EXPECT_GE(c.flash * Comfort::FlashStretch(world, c.flash) / c.speed, Comfort::CALM_FLASH_SECONDS - 1e-5);
        }
    }
}

TEST(Calm, WithoutAStoredChoiceCalmFollowsTheDevicesRequestForReducedMotion) {
    engine::World world;
    EXPECT_FALSE(Comfort::Calm(world));
    world.app().set_prefers_reduced_motion(true);
    EXPECT_TRUE(Comfort::Calm(world));
    Comfort::SetCalm(world, false);
    EXPECT_FALSE(Comfort::Calm(world)) << "the player's choice wins";
}

TEST(Calm, TheSnowFallsSlowerAndItsGustsAsMuch) {
    for (const bool calm : {false, true}) {
        PlayWorld w;
        Comfort::SetCalm(w.world, calm);
        w.add_quick("LVLwinter0", 1, "windDirection = [1, 0]");
        w.open("LVLwinter0");
        w.frames(2);
        SnowEffectController* snow = w.gm->snowEffectController.get();
        ASSERT_TRUE(snow && snow->snow);
        const float pace = calm ? Comfort::CALM_SNOW_PACE : 1.0f;
        EXPECT_FLOAT_EQ(snow->snow->simulation_speed, pace);
        snow->TweenMovement(0);
        float fastest = 0;
        for (int f = 0; f < 3 * 60; ++f) {
            w.frames(1);
            fastest = std::max(fastest, snow->snow->simulation_speed);
        }
        EXPECT_NEAR(fastest, 12 * pace, 0.05f);
        EXPECT_FLOAT_EQ(snow->snow->simulation_speed, pace) << "after the gust";
    }
}
