// Writes the fuzz target's starting inputs: progress streams as the game writes them
// and in the other layouts the reader accepts.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../tests/progress/stream_fixture.hpp"
#include "progress/nrbf_writer.hpp"

namespace {

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before the function returns. Binary mode stops platforms that translate line ends from altering
// the bytes.
void write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_writer FOLDER\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);

    qx::PlayerData game;  // lists grown one entry at a time, as at start-up
    // Only this list is created here; the loop dereferences the other three straight away, so a
    // fresh record must already hold them.
    game.towersUsedToWin.emplace();
    for (int i = 0; i < 100; ++i) {
        game.towersUsedToWin->push_back(i < 30 ? 1 : -1);
        game.strawberryGot->push_back(i % 9 == 0 ? 1 : -1);
        game.warpGot->push_back(i % 13 == 0 ? 0 : -1);
        game.easterGot->push_back(-1);
    }
    game.languageChosen = 8;
    game.towersBuild = 412;
    game.winterLevelUnlocked = 4;
    write(dir / "game.dat", qx::write_player_data(game));

    // The opposite case to the full record: one list of two entries, and two lists that are absent
    // rather than empty.
    qx::PlayerData sparse;
    sparse.towersUsedToWin = std::vector<int>{1, -1};
    sparse.warpGot.reset();
    sparse.easterGot.reset();
    sparse.warpSwitchesUnlocked = true;
    write(dir / "sparse.dat", qx::write_player_data(sparse));

    int n = 0;
    // Writes layout0.dat to layout2.dat, one per order; only the reversed stream asks for full
    // metadata on every list. List 1 keeps whatever the fixture gives it.
    for (auto order : {fixture::Order::interleaved, fixture::Order::arrays_first, fixture::Order::reversed}) {
        fixture::Stream s;
        s.order = order;
        s.full_metadata_on_every_list = order == fixture::Order::reversed;
        s.lists[0] = fixture::List{{1, 1, -1, 0}, 3};
        s.lists[2] = fixture::List{{0, -1}, 2};
        s.lists[3] = fixture::List{{}, 0};
        write(dir / ("layout" + std::to_string(n++) + ".dat"), fixture::build(s));
    }
    return 0;
}
