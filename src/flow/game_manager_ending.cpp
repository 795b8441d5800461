// The final ending of level 78: the board shakes under explosions while a giant space
// baby rises over it, grows with each of four pictures and fills the screen; the level
// is left 68.3 s after its win.
//
// The pictures and the baby live on the controller's story layer, whose units are
// interface units (a hundredth of a world unit): their shakes and scales count in those.
#include <array>
#include <string>

#include "audio/sounds.hpp"
#include "board/tileset.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "input/tower_spawner_pro.hpp"
#include "menus/services_manager.hpp"
#include "progress/comfort.hpp"

namespace qx {

using engine::Ease;
using engine::GameObject;

namespace {

constexpr int kFinalEndingLevel = 78;

struct PictureStep {
    float at;
    float babyScale;
};
constexpr std::array<PictureStep, 4> kPictures = {{{10, 400}, {25.5f, 800}, {40, 1600}, {50, 2400}}};
constexpr float kPictureShown = 3;

// A world-space strength for a shake written in the units of the object's parent.
float InParentUnits(const GameObject& o, float strength) {
    const GameObject* parent = o.parent();
    return parent ? strength * parent->transform().lossy_scale().x : strength;
}

void PlayFromStart(GameObject& o) {
    auto* a = o.get_component<engine::Animator>();
    if (!a || !a->controller) return;
    a->play(a->current_state().empty() ? a->controller->default_state : a->current_state(), -1, 0);
}

}  // namespace

void GameManager::StartFinalEnding() {
    ServicesManager::CrazyStrawberryAchievement();
    ServicesManager::SpaceBabyAchievement();
    auto& tweens = world().tweens();
    const auto pictures = Intermissions();
    // The story's pictures fill the screen: with calm motion they stand still.
    if (!Comfort::Calm(world())) {
        for (size_t k = 0; k < kPictures.size(); ++k) {
            if (GameObject* p = pictures[k]) tweens.shake_position(*p, 80, InParentUnits(*p, 20), 50, 90, false, true);
        }
    }

    engine::Ref<GameManager> self(this);
    tweens.delayed_call(1.2f, [self] {
        GameManager* gm = self.get();
        if (!gm) return;
        auto& t = gm->world().tweens();
        std::vector<engine::Ref<GameObject>> houses = gm->houses;
        t.delayed_call(1.5f, [houses] {
            for (const auto& h : houses) {
                if (GameObject* o = h.get()) o->set_active(false);
            }
        });
        gm->timerExplode = 1;
        gm->powerUpTimeForSceneChange += 62;
        Sounds::VolumeMusic(0);
        Sounds::PlayEndingBaby();
        if (GameObject* baby = gm->spaceBaby.get()) {
            baby->set_active(true);
            PlayFromStart(*baby);
        }
        if (GameObject* overlay = gm->spaceBabyOverlay.get()) {
            overlay->set_active(true);
            if (auto* sr = overlay->get_component<engine::SpriteRenderer>()) t.fade(*sr, 1, 55);
        }
        gm->ShakeWholeView(70);
    });

    for (size_t k = 0; k < kPictures.size(); ++k) {
        tweens.delayed_call(kPictures[k].at, [self, k] {
            GameManager* gm = self.get();
            if (!gm) return;
            auto& t = gm->world().tweens();
            GameObject* picture = gm->Intermissions()[k];
            if (GameObject* veil = gm->endingAnimOverlay.get()) veil->set_active(true);
            if (GameObject* baby = gm->spaceBaby.get()) {
                t.scale(*baby, kPictures[k].babyScale, 0.5f);
                if (k == kPictures.size() - 1) t.move_y(*baby, -0.35f, 0.5f);
            }
            if (picture) {
                // The pictures of the story's last moments; the same frames show the
                // intermissions otherwise.
                if (auto* a = picture->get_component<engine::Animator>()) a->set_bool("ending", true);
                picture->set_active(true);
                PlayFromStart(*picture);
            }
            engine::Ref<GameObject> shown(picture);
            t.delayed_call(kPictureShown, [self, shown, k] {
                GameManager* g = self.get();
                if (!g) return;
                if (GameObject* veil = g->endingAnimOverlay.get()) veil->set_active(false);
                if (GameObject* p = shown.get()) {
                    p->set_active(false);
                    if (auto* a = p->get_component<engine::Animator>()) a->set_bool("ending", false);
                }
                if (k != kPictures.size() - 1) return;
                if (GameObject* baby = g->spaceBaby.get()) {
                    g->world().tweens().shake_position(*baby, 5, InParentUnits(*baby, 13), 70, 90, false, true);
                }
            });
        });
    }

    tweens.delayed_call(12, [self] {
        GameManager* gm = self.get();
        GameObject* baby = gm ? gm->spaceBaby.get() : nullptr;
        if (baby) gm->world().tweens().shake_position(*baby, 37.5f, InParentUnits(*baby, 10), 70, 90, false, true);
    });
    tweens.delayed_call(40, [self] {
        if (GameManager* gm = self.get()) gm->OkKoniecKonca = true;
    });
}

void GameManager::EndingExplosions() {
    if (currentLvl != kFinalEndingLevel || !tintShown || OkKoniecKonca) return;
    const GameObject* baby = spaceBaby.get();
    if (!baby || !baby->active_in_hierarchy()) return;
    timerExplode -= world().time().delta_time();
    if (timerExplode > 0) return;
    engine::Random& random = world().random();
    const float x = random.range(-3.0f, 3.0f);
    const float y = random.range(-2.0f, 2.0f);
    const TowerSpawnerPro* spawner = towerspawner.get();
    if (spawner && spawner->towerExplosion) world().instantiate(*spawner->towerExplosion, {x, y, 0});
    Sounds::PlayDestroy();
    timerExplode = timeExplode + random.range(-0.1f, 0.05f);
}

void GameManager::StepEndingExplosions() { EndingExplosions(); }

}  // namespace qx
