/*
 * Keeps the named scene builders and carries out load requests at the end of a frame. load() and
 * load_async() only record a request; process() acts on it, and load_now() does the replacement
 * and tells the listeners. A pending synchronous load goes first, and background loads advance one
 * at a time from the front of their queue.
 */
#include "engine/scene_manager.hpp"

#include <algorithm>

#include "engine/debug.hpp"
#include "engine/world.hpp"

namespace engine {

void SceneManager::register_scene(const std::string& name, Builder builder) {
    for (auto& e : scenes_) {
        if (e.name == name) {
            // Registering a name again swaps the builder and keeps the scene's place in the order.
            e.builder = std::move(builder);
            return;
        }
    }
    scenes_.push_back({name, std::move(builder)});
}

const SceneManager::Entry* SceneManager::find(const std::string& name) const {
    for (const auto& e : scenes_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

bool SceneManager::can_load(const std::string& name) const { return find(name) != nullptr; }

std::vector<std::string> SceneManager::scene_names() const {
    std::vector<std::string> out;
    for (const auto& e : scenes_) out.push_back(e.name);
    return out;
}

// A second call before process() replaces the first; just the last name is loaded.
void SceneManager::load(const std::string& name) { pending_ = name; }

std::shared_ptr<AsyncSceneLoad> SceneManager::load_async(const std::string& name) {
    auto load = std::make_shared<AsyncSceneLoad>(name);
    async_.push_back(load);
    return load;
}

int SceneManager::add_loaded_listener(LoadedListener listener) {
    const int id = next_listener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::remove_loaded_listener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const auto& l) { return l.first == id; }),
                     listeners_.end());
}

bool SceneManager::load_now(World& world, const std::string& name) {
    const Entry* entry = find(name);
    if (!entry) {
        last_error_ = "unknown scene '" + name + "'";
        Debug::LogException("Scene '" + name + "' couldn't be loaded: it is not in the build");
        return false;
    }
    // Copy: a builder may register scenes.
    Builder builder = entry->builder;
    std::string error;
    const std::string previous = active_;
    // Set before the replacement so that code run by it already reads the new name; restored if it
    // fails.
    active_ = name;
    if (!world.replace_scene(builder, error)) {
        active_ = previous;
        last_error_ = "scene '" + name + "': " + error;
        Debug::LogException("Scene '" + name + "' couldn't be loaded: " + error);
        return false;
    }
    last_error_.clear();
    // Iterates over a copy, so a listener may add or remove listeners. One removed during the
    // round is still called in it.
    auto listeners = listeners_;
    for (auto& [id, l] : listeners) l(name);
    return true;
}

void SceneManager::process(World& world) {
    if (!pending_.empty()) {
        const std::string name = std::move(pending_);
        // Emptied before loading, so a load() requested by the builder or a listener is kept for
        // the next process().
        pending_.clear();
        load_now(world, name);
        return;
    }
    if (async_.empty()) return;
    auto& load = *async_.front();
    if (load.progress_ < 0.9f) {
        // Four steps of 0.225 lead to 0.9, and the fifth call may activate. The snap below gives
        // exactly 0.9f, so rounding can't cost an extra frame.
        load.progress_ = std::min(0.9f, load.progress_ + 0.9f / kAsyncFrames + 1e-6f);
        if (load.progress_ > 0.9f - 1e-4f) load.progress_ = 0.9f;
        return;
    }
    if (!load.allow_activation) return;
    // Keeps the load alive once the queue lets go of it. Leaving the queue before load_now() also
    // lets a builder queue further loads.
    auto keep = async_.front();
    async_.erase(async_.begin());
    load_now(world, keep->scene_);
    keep->progress_ = 1;
    keep->done_ = true;
}

}  // namespace engine
