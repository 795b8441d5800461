// A level of three arc towers and one house of three needs, won by its recorded solution
// on the third drop. Tests of timings across a whole level play it.
#pragma once

namespace qx::testing {

inline constexpr const char* kThreeArcsLevel = R"(board = """
.  .  home  .  .
E  .  E     .  E
.  .  .     .  .
.  .  .     .  .
"""
solution = ["build 0 2", "build 4 2", "build 2 2"]
[settings]
level = 3
levelName = "4"
towerPrefab1 = "arc"
towerPrefab2 = "arc"
towerPrefab3 = "arc"
[house.home]
needs = ["energy", "energy", "energy"]
)";

}  // namespace qx::testing
