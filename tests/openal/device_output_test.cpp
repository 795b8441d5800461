// The sound device: a machine without one gets one warning line and a silent game; the
// libraries' own probing chatter never reaches the error stream.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/world.hpp"
#include "platform/openal/audio_output.hpp"

namespace engine {
namespace {

TEST(DeviceOutput, OpensOrSaysWhyInOneLineAndNothingElse) {
    const auto dir = std::filesystem::path(QUORLEX_BINARY_DIR) / "test-output" / "openal";
    std::filesystem::create_directories(dir);
    const std::string captured = (dir / "device-stderr.txt").string();
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    dup2(file, STDERR_FILENO);
    std::string warning;
    auto device = open_audio_device(warning);
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(file);

    std::ifstream in(captured);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written, "");
    if (!device) {
        EXPECT_NE(warning, "");
        EXPECT_EQ(warning.find('\n'), std::string::npos);
        return;
    }
    // A machine with a device: the output follows a playing source without trouble.
    World world;
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(4410, 0.0f);
    AudioSource& s = world.create_object("speaker").add_component<AudioSource>();
    s.set_clip(clip);
    s.play();
    for (int i = 0; i < 10; ++i) {
        world.step(World::kHeadlessFrame);
        device->update(world);
    }
    EXPECT_TRUE(device->finish(warning));
}

}  // namespace
}  // namespace engine
