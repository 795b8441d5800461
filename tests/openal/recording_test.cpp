// Recording what a player would hear into a WAV file, from the backend and from the
// quorlex command line.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/world.hpp"
#include "platform/openal/audio_output.hpp"
#include "platform/openal/wav_writer.hpp"

namespace engine {
namespace {

// Whatever an earlier run left under this name is removed, file or folder, so a stale result
// cannot satisfy a check. Only the parent folder is created; the returned path itself does not
// exist yet.
std::filesystem::path output(const std::string& name) {
    const auto dir = std::filesystem::path(QUORLEX_BINARY_DIR) / "test-output" / "openal";
    std::filesystem::create_directories(dir);
    std::filesystem::remove_all(dir / name);
    return dir / name;
}

// A file that cannot be opened gives an empty vector, which the size checks of the callers then
// report.
std::vector<uint8_t> read_all(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// WAV numbers are stored lowest byte first: the bytes 44 AC 00 00 (hex) read as 44100. The index
// is not checked, so at + 3 must lie inside the buffer.
uint32_t u32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t u16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
// The index counts single samples after the 44-byte header, not frames. In stereo, frame f has its
// left sample at 2 * f and its right one at 2 * f + 1.
int16_t sample(const std::vector<uint8_t>& b, size_t index) { return int16_t(u16(b, 44 + 2 * index)); }

// Checks a 16-bit stereo 44100 Hz PCM header for `frames` frames.
void expect_header(const std::vector<uint8_t>& b, uint32_t frames) {
    // A failed ASSERT leaves just this helper: the reads at fixed offsets below are skipped, but
    // the calling test goes on.
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 36 header bytes remain, plus 4 per
    // frame. For 66150 frames that is 264636.
    EXPECT_EQ(u32(b, 4), 36 + frames * 4);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32(b, 16), 16u);      // format chunk size
    EXPECT_EQ(u16(b, 20), 1);        // PCM
    EXPECT_EQ(u16(b, 22), 2);        // channels
    EXPECT_EQ(u32(b, 24), 44100u);   // sample rate
    EXPECT_EQ(u32(b, 28), 44100u * 4);  // bytes per second
    EXPECT_EQ(u16(b, 32), 4);        // bytes per frame
    EXPECT_EQ(u16(b, 34), 16);       // bits per sample
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(u32(b, 40), frames * 4);
    EXPECT_EQ(b.size(), 44 + size_t(frames) * 4);
}

TEST(Recording, WritesTheRunAsAWavFileWithACorrectHeader) {
    const auto file = output("run.wav");
    std::string error;
    auto rec = open_audio_recording(file, error);
    ASSERT_TRUE(rec) << error;
    World world;
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(44100, 0.5f);
    AudioSource& s = world.create_object("speaker").add_component<AudioSource>();
    s.set_clip(clip);
    for (int f = 0; f < 120; ++f) {
        // Played before step 60, the clip follows 60 * 735 = 44100 silent samples, one second, and
        // its own 44100 samples fill the other 60 frames.
        if (f == 60) s.play();
        world.step(World::kHeadlessFrame);
        rec->update(world);
    }
    ASSERT_TRUE(rec->finish(error)) << error;
    const auto bytes = read_all(file);
    expect_header(bytes, 120 * 735);
    // Silence, then the clip from the frame it was played in, in both channels.
    EXPECT_EQ(sample(bytes, 2 * (60 * 735 - 1)), 0);
    // The bound is loose on purpose of the check: it tells sound from silence without fixing the
    // mixer's gain.
    EXPECT_GT(sample(bytes, 2 * (60 * 735 + 10)), 1000);
    EXPECT_EQ(sample(bytes, 2 * (60 * 735 + 10)), sample(bytes, 2 * (60 * 735 + 10) + 1));
}

TEST(Recording, AFileThatCannotBeWrittenIsOneClearError) {
    std::string error;
    // The helper deletes the folder and does not make it again, so the file's parent is missing.
    EXPECT_FALSE(open_audio_recording(output("no-such-folder") / "x.wav", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(WavWriter, ClipsLoudSamplesAndRoundsTheRest) {
    const auto file = output("levels.wav");
    std::string error;
    // A rate and channel count unlike the recording's show that the header follows these
    // arguments.
    auto w = WavWriter::create(file, 8000, 1, error);
    ASSERT_TRUE(w) << error;
    const float s[] = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, -3.0f};
    w->write(s, 7);
    ASSERT_TRUE(w->close(error)) << error;
    const auto b = read_all(file);
    ASSERT_EQ(b.size(), 44u + 14);
    EXPECT_EQ(u32(b, 24), 8000u);
    EXPECT_EQ(u16(b, 22), 1);
    // Full scale is 32767 both ways: 0.5 gives 16383.5, rounded away from zero to 16384, while 2
    // and -3 are held to 1 and -1 first, so -32768 does not occur.
    const int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767, -32767};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(sample(b, size_t(i)), expected[i]) << i;
}

// The command line: --audio-out records a headless run (its errors are in tests/cli).
class CommandLine : public ::testing::Test {
protected:
    // Returns the exit code, or -1 if the command did not exit normally, and leaves its error
    // output in stderr_ for the failure message.
    int run(const std::string& args) {
        const std::string exe = std::string(QUORLEX_BINARY_DIR) + "/app/quorlex";
        // ctest runs tests side by side: each its own file.
        const std::string err =
            output(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".stderr").string();
        const int status = std::system((exe + " " + args + " 2>" + err).c_str());
        std::ifstream in(err);
        stderr_.assign(std::istreambuf_iterator<char>(in), {});
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string stderr_;
};

TEST_F(CommandLine, AudioOutRecordsTheFramesOfTheRun) {
    const auto file = output("cli.wav");
    ASSERT_EQ(run("--headless --frames 90 --data-dir " + output("cli-data").string() + " --audio-out " + file.string()), 0)
        << stderr_;
    expect_header(read_all(file), 90 * 735);
}

}  // namespace
}  // namespace engine
