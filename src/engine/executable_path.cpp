/*
 * Asks the Linux proc filesystem for the running program's path; a failed lookup or another
 * platform gives an empty path.
 */
#include "engine/executable_path.hpp"

#include <system_error>

namespace engine {

std::filesystem::path executable_path() {
#if defined(__linux__)
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : p;
#else
    return {};
#endif
}

}  // namespace engine
