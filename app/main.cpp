// The quorlex executable: parses the command line, builds the World, registers the
// game's content and runs the frame loop on a backend.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "content/game_setup.hpp"
#include "device_locale.hpp"
#include "engine/debug.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/world.hpp"
#include "localisation/language_manager.hpp"
#include "options.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/openal/audio_output.hpp"

namespace {

int fail(const std::string& line) {
    std::cerr << "quorlex: " << line << "\n";
    return 2;
}

void print_log_line(const engine::LogLine& l) { std::cout << l.prefix << l.message << "\n"; }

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

    int sink = -1;
    if (options->log) sink = engine::Debug::add_sink(print_log_line);
    // Exceptions and errors the player could not cause are always reported.
    const int errors = engine::Debug::add_sink([](const engine::LogLine& l) {
        if (l.level == engine::LogLevel::exception) std::cerr << l.message << "\n";
    });

    engine::WorldConfig config;
    config.data_folder = options->data_dir ? std::filesystem::path(*options->data_dir) : engine::default_data_folder();
    config.seed = options->seed;
    engine::World world(config);
    app::apply_device_locale(world.app());
    if (options->lang) qx::LanguageManager::UseLanguageForRun(*options->lang);

    // A chosen scene or level file, or a solution to play, is a development run: it opens
    // that level, not the one the progress would resume.
    if (options->scene || options->level || options->play_solution) world.app().set_editor(true);
    qx::GameSetup setup;
    qx::register_game(world, setup);

    std::string first = options->scene ? *options->scene : setup.first_scene;
    if (options->level) {
        first = qx::register_level_file(world, setup, *options->level, error);
        if (first.empty()) return fail(error);
    }
    if (!first.empty()) {
        if (!world.scenes().can_load(first)) return fail("unknown scene '" + first + "'");
        if (!world.scenes().load_now(world, first)) return fail(world.scenes().last_error());
    }

    engine::ScriptRunner script;
    qx::register_script_commands(script);
    if (options->script && !script.load_file(*options->script, error)) return fail(error);
    if (options->play_solution && !qx::load_solution_script(setup, first, script, error)) return fail(error);
    const bool scripted = options->script || options->play_solution;

    if (!options->headless) {
        // The window backend is not part of this build yet: play headless.
        std::cerr << "quorlex: no window backend in this build; running headless\n";
    }
    // Headless runs are silent unless asked to record what a player would hear.
    std::unique_ptr<engine::AudioOutput> audio;
    if (options->audio_out) {
        audio = engine::open_audio_recording(*options->audio_out, error);
        if (!audio) return fail(error);
    }
    engine::HeadlessLimits limits{options->frames, options->seconds};
    if (!options->frames && !options->seconds && !scripted) limits.seconds = 600;
    limits.linger = [&world] { return qx::game_busy(world); };
    const auto end = engine::run_headless(world, scripted ? &script : nullptr, limits, [&] {
        if (audio) audio->update(world);
    });
    world.settings().save();
    if (audio && !audio->finish(error)) return fail(error);
    if (end == engine::RunEnd::script_failed) return fail(script.error());

    engine::Debug::remove_sink(errors);
    if (sink >= 0) engine::Debug::remove_sink(sink);
    return 0;
}
