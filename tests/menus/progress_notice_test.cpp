// The banner that tells the player what became of their progress file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content/game_setup.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/class_wide_state.hpp"
#include "localisation/language_manager.hpp"
#include "menus/progress_notice.hpp"
#include "progress/save_control.hpp"
#include "support/world_stepping.hpp"

namespace fs = std::filesystem;
using namespace qx;

TEST(ProgressNotice, AnUnreadableProgressFileIsShownOnceInThePlayersLanguageThenTheBannerGoes) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const fs::path dir = fs::temp_directory_path() / ("quorlex-notice-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the damaged file is complete on
    // disk before the world is built.
    std::ofstream(dir / "playerInfo.dat") << "damaged";
    ResetClassWideState();
    // Chosen after the reset, so the reset cannot undo it.
    LanguageManager::UseLanguageForRun(3);  // German
    {
        // The world lives in an inner block, so it is gone before the state is reset and its
        // folder removed.
        engine::World world(engine::WorldConfig{dir});
        GameSetup setup;
        register_game(world, setup);
        ASSERT_TRUE(world.scenes().load_now(world, setup.first_scene));
        const auto notices = world.find_objects_of_type<ProgressNotice>(true);
        ASSERT_EQ(notices.size(), 1u);
        const ProgressNotice& notice = *notices[0];
        engine::GameObject* banner = notice.banner.get();
        const engine::TextLabel* label = notice.label.get();
        ASSERT_TRUE(banner && label);
        EXPECT_FALSE(banner->active_self());

        qx::testing::step_frames(world, 30);
        EXPECT_TRUE(banner->active_self()) << "the loading scene read the file";
        EXPECT_EQ(label->text, LanguageManager::GetTranslated(LanguageManager::PROGRESS_SET_ASIDE));
        EXPECT_EQ(label->text, "Der gespeicherte Fortschritt war nicht lesbar. Er wurde beiseitegelegt.");
        // Half a second has passed already, so by now the banner's eight seconds are over even if
        // it came up a little late.
        qx::testing::step_seconds(world, 8);
        EXPECT_FALSE(banner->active_self()) << "shown for eight seconds";
        qx::testing::step_seconds(world, 3);
        EXPECT_FALSE(banner->active_self()) << "and only once";
    }
    // Class-wide state outlives the world, so it is cleared again for the tests that follow.
    ResetClassWideState();
    fs::remove_all(dir);
}
