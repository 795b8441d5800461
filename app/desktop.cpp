#include "desktop.hpp"

#ifdef QUORLEX_DESKTOP_MODULE
#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "engine/executable_path.hpp"
#endif

namespace app {

const desktop::Backends* load_desktop_backends(std::string& error) {
#ifdef QUORLEX_DESKTOP_MODULE
    // Beside the executable (a build), or where an install puts it beside the executable's
    // folder, wherever the tree was started from or moved to.
    const std::filesystem::path self = engine::executable_path();
    const std::filesystem::path here = self.empty() ? std::filesystem::path(".") : self.parent_path();
    std::filesystem::path module = here / QUORLEX_DESKTOP_MODULE;
    std::error_code ec;
    if (!std::filesystem::exists(module, ec)) module = here / QUORLEX_DESKTOP_MODULE_INSTALLED / QUORLEX_DESKTOP_MODULE;
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    const char* why = handle ? nullptr : dlerror();
    using Entry = const desktop::Backends* (*)();
    const auto entry = handle ? reinterpret_cast<Entry>(dlsym(handle, "quorlex_desktop_backends")) : nullptr;
    if (!entry) {
        error = "cannot load the window, drawing and sound backends (" + module.string() +
                "): " + (why ? why : "it has no table of backends");
        return nullptr;
    }
    return entry();
#else
    (void)error;
    return &desktop::linked_backends();
#endif
}

}  // namespace app
