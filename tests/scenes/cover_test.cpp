// The pictures of the white cover and of the year screen cover the whole view.
#include "support/play_world.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "scenes/full_screen_tint_script.hpp"
#include "scenes/year_splash_script.hpp"

using namespace qx;
using qx::testing::PlayWorld;

namespace {

// Whether the sprite, as placed, covers the camera's whole view.
bool CoversTheView(PlayWorld& w, const engine::SpriteRenderer& sr) {
    // A renderer with no sprite covers nothing, so a missing picture fails the check instead of
    // being measured.
    if (!sr.sprite) return false;
    const engine::Rect view = w.world.main_camera()->view_rect();
    const engine::Vec2 size = sr.sprite->world_size();
    const engine::Vec3 scale = sr.game_object().transform().lossy_scale();
    const engine::Vec3 at = sr.game_object().transform().position();
    // The position is taken as the middle of the sprite, so each side lies half its scaled size
    // away. A sprite 2 wide at scale 5 on x = 0 spans -5 to 5 and covers a view from -4 to 4. An
    // edge that just meets the view's edge counts as covering it. Rotation is not taken into
    // account.
    return at.x - size.x * scale.x / 2 <= view.x && at.x + size.x * scale.x / 2 >= view.x + view.width &&
           at.y - size.y * scale.y / 2 <= view.y && at.y + size.y * scale.y / 2 >= view.y + view.height;
}

}  // namespace

TEST(Covers, TheWhiteCoverAndTheYearScreenCoverTheView) {
    PlayWorld w;
    w.add_quick("LVL5", 5);
    w.add_quick("LVL6", 6);
    w.open("LVL5");
    auto* year = w.world.find_object_of_type<YearSplashScript>();
    ASSERT_NE(year, nullptr);
    const auto& backdrop = *year->bg->get_component<engine::SpriteRenderer>();
    ASSERT_TRUE(backdrop.sprite);
    EXPECT_EQ(backdrop.sprite->name, "story/year_bg");
    EXPECT_TRUE(CoversTheView(w, backdrop));
    // The white cover is looked for only after a change from one level to another, one frame after
    // the load is asked for.
    w.world.scenes().load("LVL6");
    w.frames(1);
    auto* cover = w.world.find_object_of_type<FullScreenTintScript>();
    ASSERT_NE(cover, nullptr);
    const auto& white = *cover->get_component<engine::SpriteRenderer>();
    ASSERT_TRUE(white.sprite) << "a cover nobody sees";
    EXPECT_EQ(white.sprite->name, "story/white");
    EXPECT_TRUE(CoversTheView(w, white));
}
