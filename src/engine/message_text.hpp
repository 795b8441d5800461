// Outside text (a file's values, a script's lines, names read from a stream) inside the
// one-line messages the game prints: whatever the text holds, the message stays one
// line a terminal shows as written, and a huge value cannot drown it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// `text` in single quotes, control characters escaped ("\n", "\t", "\x1b"), cut after
// `max` bytes (never inside a character) with "…".
std::string quoted(std::string_view text, std::size_t max = 60);

// A whole message made one line the same way, without quotes.
std::string one_line(std::string_view text, std::size_t max = 480);

}  // namespace engine
