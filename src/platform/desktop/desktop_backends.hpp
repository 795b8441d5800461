// What a run needs of the desktop's window and drawing, and of its sound, as two tables of
// functions. The executable loads each from its module (libquorlex_desktop.so and
// libquorlex_sound.so, beside it) only when a run needs it: runs that need neither
// (--version, the headless runs of the tests) never load SDL, OpenGL ES, FreeType or
// OpenAL, and a window loads OpenAL only once its first frame is shown.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/openal/audio_output.hpp"
#include "platform/sdl/window.hpp"

namespace gl {
class OffscreenCapture;
}

namespace desktop {

struct Backends {
    sdl::Window* (*open_window)(engine::World& world, int width, int height, std::string& error);
    sdl::WindowEnd (*run_window)(sdl::Window& window, const sdl::WindowRun& run, std::string& error);
    void (*close_window)(sdl::Window* window);
    gl::OffscreenCapture* (*open_capture)(std::string& error);
    bool (*write_capture)(gl::OffscreenCapture& capture, const engine::World& world, int width, int height,
                          const std::string& path, std::string& error);
    void (*close_capture)(gl::OffscreenCapture* capture);
    int (*capture_largest_side)(gl::OffscreenCapture& capture);  // the largest frame side it draws
};

struct SoundBackends {
    std::unique_ptr<engine::AudioOutput> (*open_audio_device)(std::string& warning);
    std::unique_ptr<engine::AudioOutput> (*open_audio_recording)(const std::filesystem::path& file, std::string& error);
};

// The tables of the libraries linked with them.
const Backends& linked_backends();
const SoundBackends& linked_sound_backends();

}  // namespace desktop

// What the modules give the executable.
extern "C" const desktop::Backends* quorlex_desktop_backends();
extern "C" const desktop::SoundBackends* quorlex_sound_backends();
