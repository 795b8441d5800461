#include "desktop.hpp"

#ifdef QUORLEX_DESKTOP_MODULE
#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#endif

namespace app {

const desktop::Backends* load_desktop_backends(std::string& error) {
#ifdef QUORLEX_DESKTOP_MODULE
    // Beside the executable, wherever it was started from.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path module = (ec ? std::filesystem::path(".") : self.parent_path()) / QUORLEX_DESKTOP_MODULE;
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
