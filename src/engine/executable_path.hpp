// Where the running program's file is, so that an installed program finds what was
// installed beside it wherever the tree was moved. Empty where the system cannot say.
#pragma once

#include <filesystem>

namespace engine {

std::filesystem::path executable_path();

}  // namespace engine
