// bake_text OUT_DIR [--px N]: bakes what the web page needs to draw every text the game
// can show without a font library or a shaping library in the page.
//
//   OUT_DIR/fonts.bin         every text's runs shaped by the desktop's own text code
//                             (the faces it picks, FreeType and HarfBuzz), the coverage of
//                             every glyph they use, at one reference size (default 48 px)
//   OUT_DIR/arabic_forms.cpp  the display form of every Arabic text, as the desktop's
//                             shaping makes it, for the page's copy of the localisation
//
// The texts: every translation table in every language, each language's own name, every
// label of every scene as it stands once the scene has started, and the pieces numbers
// are put together from. A character that no face draws fails the bake, naming the text.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/game_setup.hpp"
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "localisation/arabic_shaping.hpp"
#include "localisation/language_manager.hpp"
#include "platform/text/baked_fonts.hpp"
#include "platform/text/font_baker.hpp"

namespace fs = std::filesystem;

namespace {

using Text = text::BakeText;

// Numbers are put together at run time ("7", " / ", "100%"): their characters are baked
// one by one, in both weights.
const char32_t kNumberPieces[] = U"0123456789 /%:.,-+x?";

std::vector<Text> every_text() {
    std::vector<Text> texts;
    for (const qx::TranslationTable* table : qx::LanguageManager::AllTables())
        for (const auto& [language, text] : *table) texts.push_back({text, true});
    for (const std::string& name : qx::LanguageManager::LANGUAGE_NAMES) texts.push_back({name, true});

    // Every label of every scene once it has started; a scene's own log lines stay quiet.
    const fs::path data = fs::temp_directory_path() / ("quorlex-bake-" + std::to_string(::getpid()));
    {
        engine::WorldConfig config;
        config.data_folder = data;
        engine::World world(config);
        world.app().set_editor(true);
        qx::GameSetup setup;
        qx::register_game(world, setup);
        for (const std::string& scene : world.scenes().scene_names()) {
            if (!world.scenes().load_now(world, scene)) continue;
            for (int f = 0; f < 3; ++f) world.step(engine::World::kHeadlessFrame);
            world.for_each_object([&](engine::GameObject& o) {
                for (engine::TextLabel* l : o.get_components<engine::TextLabel>())
                    if (!l->text.empty()) texts.push_back({l->text, l->rich_text});
            });
        }
    }
    std::error_code ec;
    fs::remove_all(data, ec);
    return texts;
}

bool write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A C++ string literal of UTF-8 text.
std::string literal(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        char buf[8];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string arabic_forms_source() {
    std::string s =
        "// Made by tools/bake_text from the desktop's Arabic shaping: the display form of every\n"
        "// Arabic text the game shows. Do not edit.\n"
        "#include \"localisation/arabic_shaping.hpp\"\n\n"
        "namespace qx {\n\nnamespace {\n\nstruct Form {\n    const char* logical;\n    const char* display;\n};\n\n"
        "constexpr Form kForms[] = {\n";
    std::set<std::string> seen;
    for (const std::string& logical : qx::LanguageManager::ArabicSourceTexts()) {
        if (!seen.insert(logical).second) continue;
        s += "    {" + literal(logical) + ", " + literal(qx::shape_arabic_for_display(logical)) + "},\n";
    }
    s += "};\n\n}  // namespace\n\n"
         "// Texts that were not baked are shown as they are.\n"
         "std::string shape_arabic_for_display(std::string_view logical) {\n"
         "    for (const Form& f : kForms)\n"
         "        if (logical == f.logical) return f.display;\n"
         "    return std::string(logical);\n}\n\n}  // namespace qx\n";
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: bake_text OUT_DIR [--px N]\n";
        return 2;
    }
    const fs::path out_dir = argv[1];
    int px = 48;
    if (argc == 4 && std::string(argv[2]) == "--px") px = std::atoi(argv[3]);
    if (px < 8 || px > 256) {
        std::cerr << "bake_text: --px must be 8 to 256\n";
        return 2;
    }

    text::FreeTypeShaper shaper;
    if (!shaper.ok()) {
        std::cerr << "bake_text: " << shaper.error() << "\n";
        return 1;
    }
    const std::vector<Text> texts = every_text();

    text::BakeResult result = text::bake_fonts(shaper, texts, kNumberPieces, px);
    for (const std::string& m : result.missing) std::cerr << "bake_text: no face draws " << m << "\n";
    if (!result.missing.empty()) {
        std::cerr << "bake_text: " << result.missing.size() << " characters have no glyph in any face\n";
        return 1;
    }
    const text::BakedFonts& baked = result.fonts;

    std::error_code ec;
    fs::create_directories(out_dir, ec);
    const std::vector<uint8_t> bytes = baked.encode();
    if (!write_file(out_dir / "fonts.bin", std::string(bytes.begin(), bytes.end())) ||
        !write_file(out_dir / "arabic_forms.cpp", arabic_forms_source())) {
        std::cerr << "bake_text: cannot write to " << out_dir << "\n";
        return 1;
    }
    std::cout << "bake_text: " << texts.size() << " texts, " << baked.runs.size() << " runs, " << baked.glyphs.size()
              << " glyphs from " << baked.faces.size() << " faces at " << px << " px (" << bytes.size()
              << " bytes)\n";
    return 0;
}
