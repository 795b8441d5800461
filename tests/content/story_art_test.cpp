// The story's art: every picture and controller the story asks for is drawn, the
// parameters the story sets change what is shown, and the further animation files load
// beside animations.txt.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "art_fixture.hpp"
#include "content/formats/art_loader.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/world.hpp"

namespace {

using qx::testing::kArt;

// The picture a controller shows after `frames` frames with the parameters set.
class StoryArt : public qx::testing::LoadedArt {
protected:
    // A null set leaves the controller's parameters as they start. A controller that shows nothing
    // gives "(none)", so two empty looks compare equal and fail a check for difference.
    static std::string Look(const std::string& controller, const std::function<void(engine::Animator&)>& set,
                            int frames = 2) {
        const engine::SpriteRef shown = look(controller, set, frames);
        return shown ? shown->name : "(none)";
    }
};

std::vector<std::string> Names(const std::string& heading) { return qx::testing::names_in_section(heading); }

}  // namespace

TEST_F(StoryArt, EveryPictureAndControllerOfTheStoryIsDrawn) {
    std::string errors;
    for (const auto& e : report->errors) errors += e + "\n";
    EXPECT_TRUE(report->errors.empty()) << errors;
    const auto sprites = Names("## Story sprites set directly by code");
    const auto controllers = Names("## Story controllers");
    // An empty or misread section would let the loops below pass without checking anything, so the
    // lists must have a fair length first.
    ASSERT_GT(sprites.size(), 20u);
    ASSERT_GT(controllers.size(), 10u);
    for (const auto& s : sprites) EXPECT_TRUE(world->assets().has_sprite(s)) << s;
    for (const auto& c : controllers) EXPECT_TRUE(world->assets().has_controller(c)) << c;
}

TEST_F(StoryArt, TheParametersTheStorySetsChangeWhatIsShown) {
    using A = engine::Animator;
    // Returns a setter that keeps a copy of the pointer, not of the text, so the name must outlive
    // it; the string literals used here do.
    auto flag = [](const char* n) { return [=](A& a) { a.set_bool(n, true); }; };
    struct Case {
        const char* controller;
        std::function<void(A&)> a, b;
        // Both looks are taken after this same number of frames, so a difference comes from the
        // parameters and not from the time played.
        int frames;
    };
    const std::vector<Case> cases = {
        {"intermission_0", nullptr, flag("ending"), 2},
        {"intermission_3", nullptr, flag("ending"), 2},
        {"pyramid", nullptr, flag("done"), 100},
        {"stoney_switch", nullptr, flag("powered"), 2},
        {"twinkle", [](A& a) { a.set_integer("idle", 0); }, [](A& a) { a.set_integer("idle", 1); }, 2},
        {"twinkle", [](A& a) { a.set_integer("idle", 1); }, [](A& a) { a.set_integer("idle", 2); }, 2},
        {"fake_end_star", nullptr, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.controller);
        // This controller is compared with itself at frames 1 and 90, since no parameter is set on
        // it; the empty setters and the 0 in its row go unused.
        if (std::string(c.controller) == "fake_end_star") {
            EXPECT_NE(Look(c.controller, nullptr, 1), Look(c.controller, nullptr, 90));  // grows, then shines
            continue;
        }
        EXPECT_NE(Look(c.controller, c.a, c.frames), Look(c.controller, c.b, c.frames));
    }
    EXPECT_EQ(Look("intermission_2", flag("ending")), "story/ending_2");
    // The same flag must leave this picture as it is, while intermission_2 just above switches to
    // its ending picture.
    EXPECT_EQ(Look("intermission_4", flag("ending")), "story/intermission_4");
}

TEST(StoryArtFiles, FurtherAnimationFilesAddTheirOwnControllersAndKeepTheFirstOfAName) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder; the
    // removal below clears leftovers under a reused id.
    const fs::path dir = fs::temp_directory_path() / ("quorlex-anim-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Each stream is a temporary that closes at the end of its statement, so the files are fully
    // written before load_art reads them.
    std::ofstream(dir / "palette.txt") << ". #00000000 clear\nk #000000 ink\n";
    std::ofstream(dir / "a.txt") << "sprite dot\nk\n\nsprite dash\nkk\n";
    std::ofstream(dir / "animations.txt") << "controller first\n  state idle dot\n";
    // The clip uses sprites from a.txt, and 'first' is defined again with dash in place of dot, so
    // the picture tells which definition was kept.
    std::ofstream(dir / "more.anim") << "clip blink 1 dot dash\ncontroller first\n  state idle dash\n"
                                        "controller second\n  state idle blink\n";
    engine::World world;
    const qx::ArtReport r = qx::load_art(world.assets(), dir);
    // Stops the test here on any other count, because the next line reads element 0.
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0], "more.anim: controller 'first' is defined already; the first one counts");
    // Three definitions were read, but the repeated 'first' is not counted.
    EXPECT_EQ(r.controllers, 2);
    EXPECT_TRUE(world.assets().has_controller("second"));
    EXPECT_EQ(world.assets().controller("first")->states.at(0).clip->frames.at(0)->name, "dot");
    fs::remove_all(dir);
}
