// The packed art kept between runs: read back, it gives the very pictures (and the same
// complaints) that packing the text gives; a changed sheet or a damaged file is packed
// afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "art_fixture.hpp"
#include "content/formats/art_loader.hpp"
#include "engine/assets.hpp"

namespace {

namespace fs = std::filesystem;

// Tests of the art loader's cache folder, each comparing a load from the art's text with later
// loads that go through the cached pack. A helper hands each test an emptied folder under the
// build directory, so nothing from an earlier run is read back. The small tests write their own
// one-sheet art folder, load it into a new asset store each time, and alter the sheet or the pack
// between loads. The order matters: the first load writes the pack that the later ones read,
// replace or reject.
fs::path fresh(const std::string& name) {
    const fs::path dir = fs::path(QUORLEX_BINARY_DIR) / "test-output" / "art-cache" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Two assets hold the same pictures: names, places, pivots, sizes, what their pixels
// spare the renderer, and the pixels themselves.
void ExpectSamePictures(engine::Assets& a, engine::Assets& b) {
    // Equal counts, with each name of a found in b, mean the two hold the same set of names, so b
    // needs no loop of its own.
    ASSERT_EQ(a.sprites().size(), b.sprites().size());
    for (const auto& [name, s] : a.sprites()) {
        ASSERT_TRUE(b.has_sprite(name)) << name;
        const engine::SpriteRef t = b.sprite(name);
        EXPECT_EQ(s->rect.x, t->rect.x) << name;
        EXPECT_EQ(s->rect.y, t->rect.y) << name;
        EXPECT_EQ(s->rect.width, t->rect.width) << name;
        EXPECT_EQ(s->rect.height, t->rect.height) << name;
        EXPECT_EQ(s->pivot.x, t->pivot.x) << name;
        EXPECT_EQ(s->pivot.y, t->pivot.y) << name;
        EXPECT_EQ(s->pixels_per_unit, t->pixels_per_unit) << name;
        EXPECT_EQ(s->clear_rows_top, t->clear_rows_top) << name;
        EXPECT_EQ(s->clear_rows_bottom, t->clear_rows_bottom) << name;
        EXPECT_EQ(s->opaque, t->opaque) << name;
        EXPECT_EQ(s->texture->width, t->texture->width) << name;
        // Compared inside EXPECT_TRUE so that a failure prints the sprite's name and not two whole
        // pixel buffers.
        EXPECT_TRUE(s->texture->rgba == t->texture->rgba) << name;
    }
}

// A small art folder of the game's palette with one sheet.
struct SmallArt {
    // Members are initialised in the order declared, so dir must stay above art and cache. The
    // constructor does not create cache; that is left to the loader.
    fs::path dir = fresh(::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path art = dir / "art";
    fs::path cache = dir / "cache";
    SmallArt() {
        fs::create_directories(art);
        fs::copy_file(fs::path(qx::testing::kArt) / "palette.txt", art / "palette.txt");
        std::ofstream(art / "animations.txt") << "# none\n";
        sheet("sprite a\n..\nkg\n\nsprite a\nkk\n");  // drawn twice: one complaint
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load follows. Opening it truncates, so a second call replaces the sheet.
    void sheet(const std::string& text) const { std::ofstream(art / "sheet.txt") << text; }
    qx::ArtReport load(engine::Assets& into) const { return qx::load_art(into, art, cache); }
};

}  // namespace

TEST(ArtCache, TheGamesArtReadBackIsTheArtPackedFromItsText) {
    const fs::path cache = fresh("game");
    engine::Assets packed, written, read;
    // No cache folder is given here, so this load is the baseline made from the text.
    const qx::ArtReport fromText = qx::load_art(packed, qx::testing::kArt);
    qx::load_art(written, qx::testing::kArt, cache);
    ASSERT_TRUE(fs::exists(cache / "art.pack"));
    const qx::ArtReport fromCache = qx::load_art(read, qx::testing::kArt, cache);
    EXPECT_EQ(fromCache.sprites, fromText.sprites);
    EXPECT_EQ(fromCache.controllers, fromText.controllers);
    ExpectSamePictures(packed, read);
}

TEST(ArtCache, ComplaintsAreMadeOnEveryRunAndAChangedSheetIsPackedAfresh) {
    SmallArt small;
    engine::Assets first, second, third;
    const qx::ArtReport r1 = small.load(first);
    ASSERT_EQ(r1.errors.size(), 1u);
    const qx::ArtReport r2 = small.load(second);
    EXPECT_EQ(r2.errors, r1.errors) << "read back, the complaint is still made";
    ExpectSamePictures(first, second);

    small.sheet("sprite b\nkGk\n");
    const qx::ArtReport r3 = small.load(third);
    EXPECT_TRUE(r3.errors.empty());
    EXPECT_TRUE(third.has_sprite("b"));
    // The old sprite must be gone: the new sheet replaces the packed one and is not merged with
    // it.
    EXPECT_FALSE(third.has_sprite("a"));
}

TEST(ArtCache, ADamagedFileIsIgnoredAndReplaced) {
    SmallArt small;
    engine::Assets first;
    small.load(first);
    const fs::path file = small.cache / "art.pack";
    const auto size = fs::file_size(file);
    // Three kinds of damage: five bytes cut from the end, one byte added after it, and nothing
    // left but eight characters. Each round relies on the load before it having restored the file,
    // which the size check at the end confirms.
    for (const auto& damage : {std::function<void()>([&] { fs::resize_file(file, size - 5); }),
                              std::function<void()>([&] { std::ofstream(file, std::ios::app) << "x"; }),
                              std::function<void()>([&] { std::ofstream(file, std::ios::trunc) << "QXART001"; })}) {
        damage();
        engine::Assets again;
        const qx::ArtReport r = small.load(again);
        EXPECT_EQ(r.errors.size(), 1u);
        ExpectSamePictures(first, again);
        EXPECT_EQ(fs::file_size(file), size) << "written whole again";
    }
}
