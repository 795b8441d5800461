#include "desktop.hpp"

#ifdef QUORLEX_DESKTOP_MODULE
#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "engine/executable_path.hpp"
#endif

namespace app {

#ifdef QUORLEX_DESKTOP_MODULE
namespace {

// The table a module gives through its entry point. The module is beside the executable
// (a build), or where an install puts it beside the executable's folder, wherever the
// tree was started from or moved to.
template <class Table>
const Table* load_table(const char* file, const char* entry_point, const char* what, std::string& error) {
    const std::filesystem::path self = engine::executable_path();
    const std::filesystem::path here = self.empty() ? std::filesystem::path(".") : self.parent_path();
    std::filesystem::path module = here / file;
    std::error_code ec;
    if (!std::filesystem::exists(module, ec)) module = here / QUORLEX_MODULES_INSTALLED / file;
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    const char* why = handle ? nullptr : dlerror();
    using Entry = const Table* (*)();
    const auto entry = handle ? reinterpret_cast<Entry>(dlsym(handle, entry_point)) : nullptr;
    if (!entry) {
        error = std::string("cannot load the ") + what + " (" + module.string() +
                "): " + (why ? why : "it has no table of backends");
        return nullptr;
    }
    return entry();
}

}  // namespace
#endif

const desktop::Backends* load_desktop_backends(std::string& error) {
#ifdef QUORLEX_DESKTOP_MODULE
    return load_table<desktop::Backends>(QUORLEX_DESKTOP_MODULE, "quorlex_desktop_backends",
                                         "window and drawing backends", error);
#else
    (void)error;
    return &desktop::linked_backends();
#endif
}

const desktop::SoundBackends* load_sound_backends(std::string& error) {
#ifdef QUORLEX_DESKTOP_MODULE
    return load_table<desktop::SoundBackends>(QUORLEX_SOUND_MODULE, "quorlex_sound_backends", "sound backends",
                                              error);
#else
    (void)error;
    return &desktop::linked_sound_backends();
#endif
}

}  // namespace app
