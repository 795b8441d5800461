// Scenes: a registry of named scene builders, and loading by name.
//
// A builder creates the scene's root objects; the World wakes them once the whole
// scene exists, after the previous scene's objects (all but those marked to survive
// loads) have been destroyed, and then calls every loaded-listener.
//
// A synchronous load replaces the scene at the end of the frame in which it was asked
// for. A background load reports progress that reaches 0.9 after kAsyncFrames frames and
// waits there while its activation is held; once allowed, the scene is replaced at the
// end of that frame and the load is done.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

class AsyncSceneLoad {
public:
    explicit AsyncSceneLoad(std::string scene) : scene_(std::move(scene)) {}
    const std::string& scene() const { return scene_; }
    float progress() const { return progress_; }
    bool is_done() const { return done_; }
    bool allow_activation = true;

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(World&)>;
    using LoadedListener = std::function<void(const std::string& scene)>;
    static constexpr int kAsyncFrames = 4;

    void register_scene(const std::string& name, Builder builder);
    bool can_load(const std::string& name) const;
    int scene_count() const { return static_cast<int>(scenes_.size()); }
    std::vector<std::string> scene_names() const;

    const std::string& active_scene() const { return active_; }

    void load(const std::string& name);
    std::shared_ptr<AsyncSceneLoad> load_async(const std::string& name);
    bool load_pending() const { return !pending_.empty() || !async_.empty(); }

    int add_loaded_listener(LoadedListener listener);
    void remove_loaded_listener(int id);

    // The error of the last load whose builder failed, or empty.
    const std::string& last_error() const { return last_error_; }

    // End-of-frame step, called by the World: advances background loads and replaces the
    // scene when a load is due. Loads the World's first scene directly when asked.
    void process(World& world);
    bool load_now(World& world, const std::string& name);

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    const Entry* find(const std::string& name) const;

    std::vector<Entry> scenes_;
    std::string active_;
    std::string pending_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> async_;
    std::vector<std::pair<int, LoadedListener>> listeners_;
    int next_listener_ = 1;
    std::string last_error_;
};

}  // namespace engine
