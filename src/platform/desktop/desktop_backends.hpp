// What a run needs of the desktop's window, drawing and sound, as one table of functions.
// The executable loads it, from libquorlex_desktop.so beside itself, only when a run asks
// for a window, a screenshot or a recording: runs that need none of them (--version, the
// headless runs of the tests) never load SDL, OpenGL ES, FreeType or OpenAL.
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
    std::unique_ptr<engine::AudioOutput> (*open_audio_device)(std::string& warning);
    std::unique_ptr<engine::AudioOutput> (*open_audio_recording)(const std::filesystem::path& file, std::string& error);
};

// The table of the libraries linked with it.
const Backends& linked_backends();

}  // namespace desktop

// What the module gives the executable.
extern "C" const desktop::Backends* quorlex_desktop_backends();
