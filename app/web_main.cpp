// The web page's program: the page's address gives what the command line gives a
// development run (?scene=LVL7&lang=12&seed=1&log), the progress lives in the page's
// storage (mounted at /data by the page's script before this starts), and the page's
// backend runs the frames.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "content/game_setup.hpp"
#include "device_locale.hpp"
#include "engine/debug.hpp"
#include "engine/world.hpp"
#include "localisation/language_manager.hpp"
#include "options.hpp"
#include "platform/web/page.hpp"

namespace {

void print_log_line(const engine::LogLine& l) { std::cout << l.prefix << l.message << "\n"; }

// The world and the page live as long as the page: the browser runs the frames after
// main has returned to it.
struct Game {
    std::unique_ptr<engine::World> world;
    qx::GameSetup setup;
    std::unique_ptr<web::Page> page;
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    // The page's script passes only the development-run options the address may carry.
    auto options = app::parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "quorlex: " << error << " (the address's options are left out)\n";
        options = app::Options{};
    }
    if (options->log) engine::Debug::add_sink(print_log_line);
    engine::Debug::add_sink([](const engine::LogLine& l) {
        if (l.level == engine::LogLevel::exception) std::cerr << l.message << "\n";
    });

    static Game game;
    engine::WorldConfig config;
    config.data_folder = "/data";
    config.seed = options->seed;
    config.platform = engine::Platform::web;
    game.world = std::make_unique<engine::World>(config);
    engine::World& world = *game.world;
    app::apply_device_locale(world.app());
    if (options->lang) qx::LanguageManager::UseLanguageForRun(*options->lang);

    game.page = web::Page::open(world, error);
    if (!game.page) {
        std::cerr << "quorlex: " << error << "\n";
        return 1;
    }
    // A scene in the address is a development run: it opens that scene, not the one the
    // progress would resume. An unknown one is said on the page (and nothing is changed).
    if (options->scene) world.app().set_editor(true);
    qx::register_game(world, game.setup);
    const std::string first = options->scene ? *options->scene : game.setup.first_scene;
    if (!world.scenes().can_load(first)) {
        std::cerr << "quorlex: unknown scene '" << first << "'\n";
        return 1;
    }
    if (!world.scenes().load_now(world, first)) {
        std::cerr << "quorlex: " << world.scenes().last_error() << "\n";
        return 1;
    }
    game.page->run();
    return 0;
}
