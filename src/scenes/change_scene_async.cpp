#include "scenes/change_scene_async.hpp"

#include <algorithm>

#include "engine/debug.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "progress/save_control.hpp"

namespace qx {

namespace {

constexpr float kHeldProgress = 0.9f;  // where a load with held activation waits
constexpr int kScenesBesideLevels = 3;

}  // namespace

bool ChangeSceneAsync::Follow(engine::Component& follower, OnProgress show) {
    auto* loader = follower.world().find_object_of_type<ChangeSceneAsync>();
    if (!loader) {
        engine::Debug::LogError("Missing ChangeSceneAsync component!");
        return false;
    }
    engine::Ref<engine::Component> alive(&follower);
    loader->onProgress.push_back([alive, show = std::move(show)](float v) {
        if (alive) show(v);
    });
    return true;
}

void ChangeSceneAsync::SetProgress(float value) {
    progress = value;
    const auto listeners = onProgress;  // a listener may add another
    for (const auto& f : listeners) {
        if (f) f(value);
    }
}

std::string ChangeSceneAsync::GetSceneName(int index) { return "LVL" + std::to_string(index); }

void ChangeSceneAsync::UpdateSceneToLoad() {
    if (sceneToLoad != "last") return;
    int n = SaveControl::instance ? SaveControl::instance->LastWonLevel() : 0;
    // The build's scene count bounds the level numbers only roughly (winter levels, warp
    // zones and story scenes count too), so a level past the last one that exists starts
    // the game over as well.
    if (n > world().scenes().scene_count() - kScenesBesideLevels || !world().scenes().can_load(GetSceneName(n)))
        n = 0;
    sceneToLoad = GetSceneName(n);
    engine::Debug::Log("Loading scene " + sceneToLoad);
}

bool ChangeSceneAsync::ReportLoadProgress(float p) {
    SetProgress(std::min(p / kHeldProgress, 1.0f));
    return p >= kHeldProgress;
}

engine::Routine ChangeSceneAsync::LoadMainSceneAsync() {
    engine::Debug::Log("LoadMainSceneAsync");
    if (GameManager::IS_MOBILE) co_await engine::wait_seconds(1);
    if (!world().scenes().can_load(sceneToLoad)) sceneToLoad = "LVL0";
    load_ = world().scenes().load_async(sceneToLoad);
    load_->allow_activation = false;
    while (!load_->is_done()) {
        if (ReportLoadProgress(load_->progress())) load_->allow_activation = true;
        co_await engine::next_frame();
    }
}

void ChangeSceneAsync::start() {
    UpdateSceneToLoad();
    start_routine(LoadMainSceneAsync());
}

}  // namespace qx
