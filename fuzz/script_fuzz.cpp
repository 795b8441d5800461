// Fuzz target for the script reader with the game's commands. Any text may come in: the
// reader either takes every line, or refuses the script with one line
// "fuzz.txt:LINE: fault: the line" (a single line, no control characters). Anything else
// (an exception, a sanitizer report, a trap) is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/game_setup.hpp"
#include "engine/script/script_runner.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::ScriptRunner* const script = [] {
        auto* s = new engine::ScriptRunner();
        qx::register_script_commands(*s);
        return s;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (script->load_text(text, "fuzz.txt", error)) return 0;
    if (error.rfind("fuzz.txt:", 0) != 0 || error.size() < 12) __builtin_trap();
    for (char c : error) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) __builtin_trap();
    }
    return 0;
}
