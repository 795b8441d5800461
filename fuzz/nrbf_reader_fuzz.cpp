// Fuzz target for the progress file reader. Any bytes may come in: the reader either
// refuses them with NrbfError or returns a record; a record it returns must write and
// read back as itself. Anything else (another exception, a sanitizer report, a trap)
// is a fault.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "progress/nrbf_reader.hpp"
#include "progress/nrbf_writer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qx::PlayerData record;
    try {
        record = qx::read_player_data(std::span<const std::uint8_t>(data, size));
    } catch (const qx::NrbfError&) {
        return 0;
    }
    const std::vector<std::uint8_t> written = qx::write_player_data(record);
    const qx::PlayerData again = qx::read_player_data(written);
    if (!(again == record) || qx::write_player_data(again) != written) __builtin_trap();
    return 0;
}
