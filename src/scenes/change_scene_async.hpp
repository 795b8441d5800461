// The loader of the loading scene: resolves the scene to load ("last": the level the
// player left), waits a second on phones, loads the scene in the background and reports
// its progress (0 to 1) to whoever listens, letting the scene in as soon as its data is
// loaded.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/routine.hpp"

namespace engine {
class AsyncSceneLoad;
}

namespace qx {

class ChangeSceneAsync : public engine::Component {
public:
    using OnProgress = std::function<void(float)>;

    std::string sceneToLoad = "main";
    std::vector<OnProgress> onProgress;
    float progress = 0;

    float Progress() const { return progress; }
    // Stores the value and tells every listener.
    void SetProgress(float value);
    // Makes `follower` a listener of the scene's loader for as long as it lives; false,
    // with the error logged, when the scene has none.
    static bool Follow(engine::Component& follower, OnProgress show);

    static std::string GetSceneName(int index);
    void UpdateSceneToLoad();
    engine::Routine LoadMainSceneAsync();

    // Reports the engine's load progress `p` (which stops at 0.9 while the scene's
    // activation is held) as 0 to 1; true once the scene may come in.
    bool ReportLoadProgress(float p);

protected:
    void start() override;

private:
    std::shared_ptr<engine::AsyncSceneLoad> load_;
};

}  // namespace qx
