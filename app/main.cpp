// The quorlex executable: parses the command line, builds the World, registers the
// game's content and runs the frame loop on a backend.
#include <algorithm>
#include <cstdio>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/game_setup.hpp"
#include "desktop.hpp"
#include "device_locale.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/debug.hpp"
#include "engine/message_text.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "localisation/language_manager.hpp"
#include "options.hpp"
#include "platform/headless/headless_runner.hpp"

namespace {

// Every line on standard error is one line, whatever outside text it quotes.
void tell(const std::string& line) { std::cerr << "quorlex: " << engine::one_line(line) << "\n"; }

int fail(const std::string& line) {
    tell(line);
    return 2;
}

// A replayed solution that leaves its level unwon is a faulty level file, not a failed run.
int solution_fails(const std::string& scene) {
    tell("the recorded solution does not win '" + scene + "'");
    return 1;
}

// Whether the level a solution was played on has been won (a board without houses, like
// the pyramid's, is never won, so it always counts as played out).
bool solution_won() {
    const qx::GameManager* gm = qx::GameManager::instance;
    return !gm || gm->houses.empty() || gm->levelsWonThisRun > 0;
}

void print_log_line(const engine::LogLine& l) { std::cout << l.prefix << l.message << "\n"; }

// Log lines stamped with the frame and the game time while it lives.
struct GameTimeStamps {
    explicit GameTimeStamps(const engine::World& world) {
        engine::Debug::set_clock([&world] {
            char buf[48];
            std::snprintf(buf, sizeof buf, "f%06lld %.3f", static_cast<long long>(world.time().frame_count()),
                          world.time().time_precise());
            return std::string(buf);
        });
    }
    ~GameTimeStamps() { engine::Debug::set_clock({}); }
    GameTimeStamps(const GameTimeStamps&) = delete;
    GameTimeStamps& operator=(const GameTimeStamps&) = delete;
};

void log_sound(const engine::AudioSource& source) {
    const engine::AudioClipRef& clip = source.clip();
    char buf[64];
    std::snprintf(buf, sizeof buf, " pitch %.2f volume %.2f", source.pitch, source.volume);
    engine::Debug::Log("Sound " + (clip ? clip->name : std::string("(no clip)")) + buf + (source.mute ? " muted" : ""));
}

// The board as a level file writes it, or a line saying there is none.
void print_board() {
    std::cout << "# the board at the end of the run\n";
    const std::string text = qx::board_as_level_text();
    std::cout << (text.empty() ? "# no level is open\n" : text);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) return fail(error);
    if (options->help) {
        std::cout << app::usage();
        return 0;
    }
    if (options->version) {
        std::cout << "quorlex " << qx::game_version() << "\n";
        return 0;
    }
    if (!options->check_level.empty()) return qx::check_levels(options->check_level, std::cout) ? 0 : 1;

    int sink = -1;
    if (options->log) sink = engine::Debug::add_sink(print_log_line);
    // Exceptions and errors the player could not cause are always reported, and so is
    // what the game could not do for the player (a save, a font, a folder).
    const int errors = engine::Debug::add_sink([](const engine::LogLine& l) {
        if (l.level == engine::LogLevel::exception) std::cerr << engine::one_line(l.message) << "\n";
        if (l.level == engine::LogLevel::notice) tell(l.message);
    });

    engine::WorldConfig config;
    config.data_folder = options->data_dir ? std::filesystem::path(*options->data_dir) : engine::default_data_folder();
    config.seed = options->seed;
    config.screen_width = options->width;
    config.screen_height = options->height;
    // What takes a while to read from the game's files is read while the window opens.
    auto prepared = std::async(std::launch::async, [cache = engine::World::cache_folder_of(config)] {
        qx::GameSetup s;
        qx::prepare_game(s, cache);
        return s;
    });
    engine::World world(config);
    std::optional<GameTimeStamps> stamps;
    if (options->log_game_time) stamps.emplace(world);
    if (options->log_sounds) world.set_audio_watch(log_sound);
    app::apply_device_locale(world.app());
    if (options->lang) qx::LanguageManager::UseLanguageForRun(*options->lang);

    // The window and drawing libraries are loaded only for a run that needs them; the sound
    // libraries below.
    const desktop::Backends* desktop = nullptr;
    if ((!options->headless || options->screenshot) && !(desktop = app::load_desktop_backends(error)))
        return fail(error);

    // The window opens first, so that the first scene fits itself to the frame's size.
    std::unique_ptr<sdl::Window, void (*)(sdl::Window*)> window(nullptr, desktop ? desktop->close_window : nullptr);
    if (!options->headless) {
        window.reset(desktop->open_window(world, options->width, options->height, error));
        if (!window) return fail(error);
    }

    // A chosen scene or level file, or a solution to play, is a development run: it opens
    // that level, not the one the progress would resume.
    if (options->scene || options->level || options->play_solution) world.app().set_editor(true);
    qx::GameSetup setup = prepared.get();
    qx::register_game(world, setup);
    if (options->print_board && options->log) {
        qx::print_board_after_turns(world, [](const std::string& when, const std::string& board) {
            engine::Debug::Log("Board " + when);
            std::cout << board;
        });
    }

    std::string first = options->scene ? *options->scene : setup.first_scene;
    if (options->level) {
        first = qx::register_level_file(world, setup, *options->level, error);
        if (first.empty()) return fail(error);
    }
    if (!first.empty()) {
        if (!world.scenes().can_load(first)) return fail("unknown scene '" + first + "'");
        // A refused scene has already said why, in the one line of its exception.
        if (!world.scenes().load_now(world, first)) return 2;
    }

    engine::ScriptRunner script;
    qx::register_script_commands(script);
    if (options->script && !script.load_file(*options->script, error)) return fail(error);
    if (options->play_solution && !qx::load_solution_script(setup, first, script, error)) return fail(error);
    const bool scripted = options->script || options->play_solution;

    // Headless runs are silent unless asked to record what a player would hear; a window
    // plays on the sound device when there is one, opened once the first frame is shown
    // (nothing sounds in it, and a window should show itself as soon as it can).
    std::unique_ptr<engine::AudioOutput> audio;
    if (options->audio_out) {
        const desktop::SoundBackends* sound = app::load_sound_backends(error);
        if (!sound || !(audio = sound->open_audio_recording(*options->audio_out, error))) return fail(error);
    }
    int64_t frames_done = 0;
    const auto after_frame = [&] {
        if (window && frames_done++ == 1) {
            std::string warning;
            if (const desktop::SoundBackends* sound = app::load_sound_backends(warning))
                audio = sound->open_audio_device(warning);
            if (!audio && !warning.empty()) std::cerr << "quorlex: " << warning << "\n";
        }
        if (audio) audio->update(world);
    };

    if (window) {
        sdl::WindowRun run;
        run.frames = options->frames;
        run.seconds = options->seconds;
        run.script = scripted ? &script : nullptr;
        run.screenshot = options->screenshot.value_or("");
        run.after_frame = after_frame;
        const auto end = desktop->run_window(*window, run, error);
        world.settings().save();
        if (options->print_board) print_board();
        if (end == sdl::WindowEnd::failed) return fail(error);
        if (audio && !audio->finish(error)) return fail(error);
        if (end == sdl::WindowEnd::script_failed) return fail(script.error());
        if (options->play_solution && end == sdl::WindowEnd::script_done && !solution_won())
            return solution_fails(first);
    } else {
        // Windowless runs draw only for a screenshot, off-screen, once the run is over.
        std::unique_ptr<gl::OffscreenCapture, void (*)(gl::OffscreenCapture*)> capture(
            nullptr, desktop ? desktop->close_capture : nullptr);
        if (options->screenshot) {
            capture.reset(desktop->open_capture(error));
            if (!capture) return fail("--screenshot: " + error);
        }
        if (capture && std::max(options->width, options->height) > desktop->capture_largest_side(*capture)) {
            return fail("--size " + std::to_string(options->width) + "x" + std::to_string(options->height) +
                        " is larger than this GPU draws: at most " +
                        std::to_string(desktop->capture_largest_side(*capture)) + " pixels a side");
        }
        engine::HeadlessLimits limits;
        limits.frames = options->frames;
        limits.seconds = options->seconds;
        if (!options->frames && !options->seconds && !scripted) limits.seconds = 600;
        limits.linger = [&world] { return qx::game_busy(world); };
        const auto end = engine::run_headless(world, scripted ? &script : nullptr, limits, after_frame);
        world.settings().save();
        if (options->print_board) print_board();
        if (audio && !audio->finish(error)) return fail(error);
        if (end == engine::RunEnd::script_failed) return fail(script.error());
        if (capture &&
            !desktop->write_capture(*capture, world, options->width, options->height, *options->screenshot, error))
            return fail(error);
        if (options->play_solution && end == engine::RunEnd::script_done && !solution_won())
            return solution_fails(first);
    }

    engine::Debug::remove_sink(errors);
    if (sink >= 0) engine::Debug::remove_sink(sink);
    return 0;
}
