// The runtime a game lives in: the scene graph, the frame loop and every facility the
// game's components reach through `world()`.
//
// One frame (step), in this order:
//   1. time advances; the input state derives this frame's presses;
//   2. interface pointer events are dispatched (EventSystem);
//   3. start() of every component that has not started and is active and enabled;
//   4. fixed steps: fixed_update() and fixed-step waits, as many as the scaled time holds;
//   5. update() of every started, active and enabled component, in creation order;
//   6. routines whose wait is over resume; calls by name that are due run;
//   7. tweens advance;
//   8. late_update();
//   9. destroys that are due (deferred and delayed) take effect;
//  10. a scene load that is due replaces the scene.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/random.hpp"
#include "engine/routine_scheduler.hpp"
#include "engine/scene_manager.hpp"
#include "engine/screen.hpp"
#include "engine/stored_settings.hpp"
#include "engine/template.hpp"
#include "engine/time.hpp"

namespace engine {

class TweenManager;
class EventSystem;
class Camera;
class Collider2D;
class Graphic;
class AudioSource;

struct WorldConfig {
    std::filesystem::path data_folder;  // empty: no files are read or written
    uint64_t seed = 1;
    Platform platform = Platform::linux_desktop;
    int screen_width = 1280, screen_height = 720;
    // Where content made from the game's files is kept between runs; empty: the data
    // folder's "cache" (none without a data folder). Worlds may share one.
    std::filesystem::path cache_folder{};
};

class World {
public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- objects ----
    // A new root object. Live at once, unless a scene or template is being built.
    GameObject& create_object(std::string name = "GameObject");
    GameObject& instantiate(const Template& t, GameObject* parent = nullptr);
    GameObject& instantiate(const Template& t, Vec3 position, float rotation_z = 0,
                            GameObject* parent = nullptr);
    // The dormant copy of a template that callers read settings from.
    GameObject& prototype(const Template& t);

    void destroy(GameObject& object, float delay = 0);
    void destroy(Component& component, float delay = 0);
    // Tears the object down now: its components see on_disable and on_destroy and every
    // Ref to it reads none at once; the memory goes at the end of the frame.
    void destroy_immediate(GameObject& object);
    void destroy_immediate(Component& component);
    void dont_destroy_on_load(GameObject& object);

    // ---- finding (objects of the scene, not prototypes) ----
    GameObject* find(std::string_view name) const;  // active objects only
    GameObject* find_with_tag(std::string_view tag) const;  // active objects only
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    template <class T> T* find_object_of_type(bool include_inactive = false) const;
    template <class T> std::vector<T*> find_objects_of_type(bool include_inactive = false) const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Every live object, pre-order through the roots.
    template <class F> void for_each_object(F&& f, bool include_inactive = true) const;
    Camera* main_camera() const;  // the camera on the active object tagged "MainCamera"
    // Changes whenever an object or component is made, destroyed, moved, (de)activated
    // or re-tagged, so that what was found in the scene can be kept until it does.
    uint64_t scene_version() const { return scene_version_; }
    // Every interface graphic that has woken, in the order they woke; none is destroyed.
    const std::vector<Graphic*>& graphics() const { return graphics_; }
    // Whether `a` comes before `b` in a pre-order walk of the scene.
    bool precedes(const GameObject& a, const GameObject& b) const;

    // ---- frame ----
    void step(float unscaled_dt);
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

    // ---- facilities ----
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    TweenManager& tweens() { return *tweens_; }
    SceneManager& scenes() { return scenes_; }
    EventSystem& events() { return *events_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    Application& app() { return app_; }
    Random& random() { return random_; }
    StoredSettings& settings() { return settings_; }
    Assets& assets() { return assets_; }
    const std::filesystem::path& data_folder() const { return data_folder_; }
    const std::filesystem::path& cache_folder() const { return cache_folder_; }
    // The cache folder a world of that configuration has.
    static std::filesystem::path cache_folder_of(const WorldConfig& config);
    // Tells the player, once per run, that saving in the data folder fails and why.
    void tell_data_folder_unwritable(const std::string& reason);
    // Told of every start of an audio source (a development run logs them).
    using AudioWatch = std::function<void(const AudioSource&)>;
    void set_audio_watch(AudioWatch watch) { audio_watch_ = std::move(watch); }
    const AudioWatch& audio_watch() const { return audio_watch_; }

    // ---- physics queries ----
    // Every enabled collider on an active object that contains the point, nearest to the
    // viewer first (smallest world z), then in creation order.
    std::vector<Collider2D*> overlap_point_all(Vec2 point) const;

    // ---- used by the engine's own classes ----
    void register_component(Component& c);
    void schedule_invoke(Component& owner, std::string name, float delay, std::function<void()> f);
    void cancel_invokes(const Component& owner, const std::string* name);
    bool has_invoke(const Component& owner, const std::string& name) const;
    // The components with a call by that name to come, in the order they asked.
    std::vector<Component*> invokers(std::string_view name) const;
    void on_component_added(GameObject& owner, Component& c);
    void on_active_changed(GameObject& root, bool now_active);
    void scene_changed() { ++scene_version_; }
    bool constructing() const { return construction_depth_ > 0; }
    size_t live_component_count() const;

private:
    friend class SceneManager;
    friend class GameObject;

    struct Invoke {
        Ref<Component> owner;
        std::string name;
        double due;
        int64_t frame;
        std::function<void()> call;
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };

    GameObject& build_instance(const Template& t, GameObject* parent, std::vector<GameObject*>& extra_roots);
    void finish_instance(GameObject& root, GameObject* parent, const std::vector<GameObject*>& extra_roots);
    void awaken(GameObject& root);
    void wake_component(Component& c);
    void teardown(GameObject& root);
    void teardown_component(Component& c);
    void release_object(GameObject& object);
    void run_starts();
    void run_invokes();
    void process_destroys();
    void compact_registry();
    template <class F> void for_each_live_component(F&& f);

    // Scene swap: build a scene's roots, replace the old scene with them.
    bool replace_scene(const std::function<void(World&)>& builder, std::string& error);

    WorldConfig config_;
    std::filesystem::path data_folder_;
    std::filesystem::path cache_folder_;
    bool told_data_folder_unwritable_ = false;
    Time time_;
    RoutineScheduler routines_{time_};
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<EventSystem> events_;
    SceneManager scenes_;
    Input input_;
    Screen screen_;
    Application app_;
    Random random_;
    StoredSettings settings_;
    Assets assets_;
    AudioWatch audio_watch_;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> component_graveyard_;
    std::map<const Template*, std::unique_ptr<GameObject>> prototypes_;
    std::vector<Component*> registry_;
    std::vector<Ref<Component>> pending_start_;
    std::vector<Invoke> invokes_;
    std::vector<DelayedDestroy> delayed_;
    std::vector<Ref<GameObject>> destroy_queue_;
    std::vector<Ref<Component>> component_destroy_queue_;
    std::vector<GameObject*> staged_;  // roots built by a running scene builder
    std::vector<Graphic*> graphics_;
    uint64_t scene_version_ = 0;
    mutable uint64_t camera_version_ = ~uint64_t(0);
    mutable Ref<Camera> main_camera_;
    int construction_depth_ = 0;
    bool registry_dirty_ = false;
    bool tearing_down_ = false;
};

// ---- template members ---------------------------------------------------------------

template <class F>
void World::for_each_object(F&& f, bool include_inactive) const {
    for (size_t i = 0; i < roots_.size(); ++i) {
        GameObject& r = *roots_[i];
        if (r.state() == GameObject::State::destroyed) continue;
        r.visit(
            [&](GameObject& o) {
                if (o.state() != GameObject::State::destroyed) f(o);
            },
            include_inactive);
    }
}

template <class T>
T* World::find_object_of_type(bool include_inactive) const {
    T* found = nullptr;
    for_each_object(
        [&](GameObject& o) {
            if (!found) found = o.get_component<T>();
        },
        include_inactive);
    return found;
}

template <class T>
std::vector<T*> World::find_objects_of_type(bool include_inactive) const {
    std::vector<T*> out;
    for_each_object(
        [&](GameObject& o) {
            for (T* t : o.get_components<T>()) out.push_back(t);
        },
        include_inactive);
    return out;
}

}  // namespace engine
