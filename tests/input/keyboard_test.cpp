// Play by keys: a level played to its win by keys alone, the keys' undo timed against the
// pointer's, Escape with and without a tower in hand, presses the locks refuse, the sound
// switches, the game speed, and the level select.
#include <algorithm>
#include <utility>

#include "audio/sounds.hpp"
#include "audio/toggle_sfx.hpp"
#include "content/formats/level_file.hpp"
#include "input/keyboard_play.hpp"
#include "menus/level_select_keys.hpp"
#include "menus/menu_world.hpp"
#include "progress/comfort.hpp"
#include "progress/prefs.hpp"
#include "support/three_arcs_level.hpp"

using namespace qx;
using engine::Key;
using qx::testing::MenuWorld;

namespace {

struct KeyWorld : MenuWorld {
    // A key pressed for one frame.
    void key(Key k) {
        world.input().set_key(k, true);
        frames(1);
        world.input().set_key(k, false);
        frames(1);
    }
    // Held as the pointer holds a button: pressed in one frame and for `seconds` more.
    void hold(Key k, float seconds) {
        world.input().set_key(k, true);
        frames(1);
        this->seconds(seconds);
        world.input().set_key(k, false);
        frames(1);
    }
    // Takes the offered tower, walks it from where the keys left it to (x, y), drops it.
    void build_by_keys(int x, int y) {
        until([&] { return offered(); });
        const size_t before = gm->buildTowers.size();
        KeyboardPlay& keys = *gm->game_object().get_component<KeyboardPlay>();
        key(Key::space);
        ASSERT_TRUE(spawner().draggedTowerInstance) << "Space took no tower";
        while (keys.cellX != x) key(keys.cellX < x ? Key::right : Key::left);
        while (keys.cellY != y) key(keys.cellY < y ? Key::up : Key::down);
        key(Key::enter);
        until([&] { return gm->buildTowers.size() > before && !gm->TurnInProgress(); });
    }
};

// The frames, counted from a start, at which lines holding `part` were logged.
struct FrameLog {
    explicit FrameLog(engine::World& w) : world(w) {
        id = engine::Debug::add_sink([this](const engine::LogLine& l) {
            lines.emplace_back(world.time().frame_count(), l.message);
        });
    }
    ~FrameLog() { engine::Debug::remove_sink(id); }
    std::vector<std::pair<int64_t, std::string>> since(int64_t start, const std::string& part) const {
        std::vector<std::pair<int64_t, std::string>> out;
        for (const auto& [f, m] : lines) {
            if (f >= start && m.find(part) != std::string::npos) out.emplace_back(f - start, m);
        }
        return out;
    }
    engine::World& world;
    std::vector<std::pair<int64_t, std::string>> lines;
    int id;
};

}  // namespace

TEST(Keyboard, LevelFiveIsWonByKeysAlone) {
    KeyWorld w;
    w.open("LVL5");
    const content::LevelData data = content::LevelFile::load(std::string(QUORLEX_CONTENT_DIR) + "/levels/LVL5.toml");
    for (const auto& step : data.solution) w.build_by_keys(step.cell.x, step.cell.y);
    w.frames(5);
    EXPECT_TRUE(w.gm->allPowered);
}

// Undo by a tap of Z and by holding R, against a tap and a hold of the restart button by
// the pointer: the same undos in the same frames after the press.
TEST(Keyboard, UndoByKeysKeepsThePointersTimings) {
    using Lines = std::vector<std::pair<int64_t, std::string>>;
    auto run = [](bool byKeys, bool all) {
        KeyWorld w;
        w.add_level("Three", w.folder.write("Three.toml", qx::testing::kThreeArcsLevel));
        w.open("Three");
        w.build(0, 2);
        w.build(4, 2);
        w.seconds(1);
        FrameLog log(w.world);
        const int64_t start = w.world.time().frame_count() + 1;
        const float held = all ? 0.3f : 0;
        if (byKeys) {
            w.hold(all ? Key::r : Key::z, held);
        } else {
            w.press(w.restart().game_object().transform().position());
            w.seconds(held);
            w.release();
        }
        w.seconds(1);
        Lines out = log.since(start, "Undo");
        const Lines built = log.since(start, "Unlock");
        out.insert(out.end(), built.begin(), built.end());
        EXPECT_EQ(w.gm->buildTowers.size(), all ? 0u : 1u);
        return out;
    };
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "hold" : "tap");
        const Lines pointer = run(false, all), keys = run(true, all);
        ASSERT_FALSE(pointer.empty());
        EXPECT_EQ(keys, pointer);
    }
}

TEST(Keyboard, EscapeSendsATowerInHandBackAndOtherwiseOpensTheOptions) {
    KeyWorld w;
    w.add_quick("LVL3", 3);
    w.open("LVL3");
    w.until([&] { return w.offered(); });
    w.key(Key::space);
    ASSERT_TRUE(w.spawner().draggedTowerInstance);
    w.key(Key::escape);
    EXPECT_FALSE(w.spawner().draggedTowerInstance);
    EXPECT_FALSE(w.options().active_self()) << "the key sent the tower back and did nothing else";
    w.seconds(1.5f);
    w.key(Key::escape);
    EXPECT_TRUE(w.options().active_self());
    w.key(Key::escape);
    w.seconds(0.5f);
    EXPECT_FALSE(w.options().active_self());
    // The tower went back to the button, which takes keys and the pointer again.
    w.build_by_keys(2, 2);
    EXPECT_TRUE(w.gm->allPowered);
}

TEST(Keyboard, APressTheLocksRefuseTakesNothingAndLeavesTheButtonFree) {
    KeyWorld w;
    w.add_level("Three", w.folder.write("Three.toml", qx::testing::kThreeArcsLevel));
    w.open("Three");
    w.build_by_keys(0, 2);
    // The next tower is offered, but it waits behind the build button's lock.
    w.until([&] { return w.offered(); });
    w.gm->buildTowerButtonLockTime = 0.5f;
    w.key(Key::space);
    EXPECT_FALSE(w.spawner().draggedTowerInstance);
    EXPECT_TRUE(w.log.contains("naciskasz a wieze zakolejkowane wracaja"));
    w.seconds(0.6f);
    w.build_by_keys(4, 2);
    EXPECT_EQ(w.gm->buildTowers.size(), 2u);
}

TEST(Keyboard, NoUndoWhileATowerIsInHandAsWithThePointerAndTheKeysGoOn) {
    KeyWorld w;
    w.add_level("Three", w.folder.write("Three.toml", qx::testing::kThreeArcsLevel));
    w.open("Three");
    w.build_by_keys(0, 2);
    w.until([&] { return w.offered(); });
    w.key(Key::space);
    ASSERT_TRUE(w.spawner().draggedTowerInstance);
    EXPECT_FALSE(w.restart().interactable) << "a tower in hand closes the restart button";
    w.key(Key::z);
    w.hold(Key::r, 0.3f);
    w.seconds(0.5f);
    EXPECT_EQ(w.gm->buildTowers.size(), 1u);
    ASSERT_TRUE(w.spawner().draggedTowerInstance);
    const size_t before = w.gm->buildTowers.size();
    KeyboardPlay& keys = *w.gm->game_object().get_component<KeyboardPlay>();
    while (keys.cellX != 4) w.key(Key::right);
    w.key(Key::enter);
    w.until([&] { return w.gm->buildTowers.size() > before && !w.gm->TurnInProgress(); });
    w.key(Key::z);
    w.seconds(1);
    EXPECT_EQ(w.gm->buildTowers.size(), 1u) << "Z undoes once the turn is over";
}

TEST(Keyboard, MAndSFlipTheSwitchesAndStoreThemAsTheirButtonsDo) {
    KeyWorld w;
    w.add_quick("LVL3", 3);
    w.open("LVL3");
    ASSERT_TRUE(Sounds::IsMusicOn());
    ASSERT_TRUE(Sounds::IsSoundOn());
    w.key(Key::m);
    EXPECT_FALSE(Sounds::IsMusicOn());
    EXPECT_TRUE(Sounds::IsSoundOn());
    EXPECT_EQ(Prefs::GetMasterVolumeMusic(w.world.settings()), 0);
    w.key(Key::s);
    EXPECT_FALSE(Sounds::IsSoundOn());
    EXPECT_EQ(Prefs::GetMasterVolume(w.world.settings()), 0);
    for (ToggleSFX* t : w.world.find_objects_of_type<ToggleSFX>(true)) {
        const std::string off = t->musicSwitch ? "menu/music_off" : "menu/sound_off";
        EXPECT_EQ(t->buttonBackground->sprite, w.world.assets().sprite(off)) << "the switch buttons show it";
    }
    w.key(Key::m);
    EXPECT_TRUE(Sounds::IsMusicOn());
}

TEST(Keyboard, PlusAndMinusStepTheGameSpeedAndStoreIt) {
    KeyWorld w;
    w.add_quick("LVL3", 3);
    w.open("LVL3");
    std::vector<float> speeds;
    for (Key k : {Key::plus, Key::plus, Key::plus, Key::minus, Key::minus, Key::minus}) {
        w.key(k);
        speeds.push_back(w.world.time().time_scale());
    }
    EXPECT_EQ(speeds, (std::vector<float>{1.5f, 2, 2, 1.5f, 1, 1}));
    w.key(Key::plus);
    EXPECT_FLOAT_EQ(Comfort::StoredGameSpeed(w.world.settings()), 1.5f);
}

TEST(Keyboard, TheLevelSelectMovesByArrowsAcrossPagesAndOpensWhatIsOpen) {
    KeyWorld w;
    w.add_quick("LVL3", 3);
    w.add_quick("LVL4", 4);
    w.add_quick("LVL18", 18);
    w.open("LVL3");
    w.won_up_to(19);  // levels 0 to 18 open
    w.seconds(1);
    w.key(Key::l);
    w.seconds(0.4f);
    ASSERT_TRUE(w.levels().active_self());
    LevelSelectKeys& keys = *w.gm->game_object().get_component<LevelSelectKeys>();
    w.key(Key::right);  // the first key selects the level being played
    EXPECT_EQ(keys.column, 3);
    EXPECT_FLOAT_EQ(w.gm->lvlBtns[3]->transform().local_scale().x, LevelSelectKeys::kSelectedScale);
    w.key(Key::right);
    EXPECT_EQ(keys.column, 4);
    EXPECT_FLOAT_EQ(w.gm->lvlBtns[3]->transform().local_scale().x, 1);
    w.key(Key::right);
    w.key(Key::right);  // past the last column: the next page's first
    EXPECT_EQ(GameManager::levelSelectPage, 1);
    EXPECT_EQ(keys.column, 0);
    w.key(Key::down);  // level 24, locked
    w.key(Key::enter);
    EXPECT_FALSE(w.world.scenes().load_pending());
    w.key(Key::up);
    w.key(Key::enter);  // level 18
    w.frames(2);
    EXPECT_TRUE(w.log.contains("Preparing scene 'LVL18'"));
}
