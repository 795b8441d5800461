// What a frame loop drives to make the world's audio sources heard: after every frame,
// update() brings the output in line with every source (new plays, stops, seeks, mutes,
// volume, pitch, loop and clip changes). One implementation plays on the sound device,
// another renders in step with game time into a file.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class World;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void update(World& world) = 0;
    // Ends the output (a recording completes its file); on failure sets one line.
    virtual bool finish(std::string& error) { (void)error; return true; }
};

// The default sound device; none when it cannot be opened, with `warning` saying why
// (the game then runs silently).
std::unique_ptr<AudioOutput> open_audio_device(std::string& warning);

// Renders what a player would hear, 1/60 s of sound per 1/60 s frame at 44100 Hz, into a
// 16-bit stereo WAV file; none with `error` set when the file or the renderer cannot be
// opened.
std::unique_ptr<AudioOutput> open_audio_recording(const std::filesystem::path& wav_file, std::string& error);

}  // namespace engine
