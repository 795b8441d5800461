#pragma once

// The game's art loaded once per test suite, the names NAMES.md lists, and what an
// animator controller shows for given parameters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "content/formats/art_loader.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/world.hpp"

namespace qx::testing {

inline const std::filesystem::path kArt = std::filesystem::path(QUORLEX_CONTENT_DIR) / "art";

inline std::string read_text(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names of a table's first column under `heading` in NAMES.md, with "a_0 … a_3"
// expanded and `<kind>` standing for each tower kind.
inline std::vector<std::string> names_in_section(const std::string& heading) {
    const std::string text = read_text(kArt / "NAMES.md");
    const size_t start = text.find(heading);
    EXPECT_NE(start, std::string::npos) << heading;
    if (start == std::string::npos) return {};
    const size_t end = text.find("\n## ", start + 1);
    std::istringstream in(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    const char* kinds[] = {"arc", "up", "side", "horizontal", "vertical", "bomb"};
    std::vector<std::string> out;
    const std::regex tick("`([^`]+)`");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| `", 0) != 0) continue;
        const std::string first = line.substr(1, line.find('|', 1) - 1);
        std::vector<std::string> found;
        for (auto it = std::sregex_iterator(first.begin(), first.end(), tick); it != std::sregex_iterator(); ++it)
            found.push_back((*it)[1]);
        // "x_0 … x_3": the numbers between.
        if (found.size() >= 2 && first.find("\xe2\x80\xa6") != std::string::npos) {
            const std::string a = found[found.size() - 2];
            const std::string b = found.back();
            const std::string stem = a.substr(0, a.size() - 1);
            for (int i = std::stoi(a.substr(a.size() - 1)) + 1; i < std::stoi(b.substr(b.size() - 1)); ++i)
                found.push_back(stem + std::to_string(i));
        }
        for (const auto& f : found) {
            if (f.find("<kind>") == std::string::npos) {
                out.push_back(f);
                continue;
            }
            for (const char* k : kinds) out.push_back(std::regex_replace(f, std::regex("<kind>"), k));
        }
    }
    return out;
}

class LoadedArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        world = new engine::World();
        report = new qx::ArtReport(qx::load_art(world->assets(), kArt));
    }
    static void TearDownTestSuite() {
        delete report;
        delete world;
    }

    // What a controller shows after `frames` frames with the given parameters set (and,
    // when `play` names one, that state played).
    static engine::SpriteRef look(const std::string& controller, const std::function<void(engine::Animator&)>& set,
                                  int frames = 2, const std::string& play = "") {
        engine::GameObject& o = world->create_object(controller);
        auto& r = o.add_component<engine::SpriteRenderer>();
        o.set_active(false);
        auto& a = o.add_component<engine::Animator>();
        a.controller = world->assets().controller(controller);
        o.set_active(true);
        if (set) set(a);
        if (!play.empty()) a.play(play);
        for (int i = 0; i < frames; ++i) world->step(engine::World::kHeadlessFrame);
        engine::SpriteRef shown = r.sprite;
        world->destroy_immediate(o);
        return shown;
    }

    static inline engine::World* world = nullptr;
    static inline qx::ArtReport* report = nullptr;
};

}  // namespace qx::testing
