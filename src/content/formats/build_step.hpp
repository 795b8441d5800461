// "build X Y", the one move a level's recorded solution and a script share: X is a column
// 0 to 4 from the left, Y a row 0 to 3 from the bottom. Both read it here, so both refuse
// the same cells with the same words.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/formats/level_data.hpp"

namespace qx::content {

// The cell of the arguments after "build", or none with `error` saying why.
std::optional<Cell> parse_build_cell(const std::vector<std::string>& args, std::string& error);

}  // namespace qx::content
