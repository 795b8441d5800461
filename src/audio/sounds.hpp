// The audio controller: one audio source per sound effect, one for the background music
// and one for the ending music. It plays an effect when any part of the game asks for it
// by name, runs the background music as an endless cycle of tracks, swaps in a looping
// warp-zone track while a warp zone is played, fades the music back in after a scene
// change, and keeps the sound-effects and music switches in the stored settings.
//
// The operations are class-wide and act on the live controller (`instance`), so callers
// need no reference to it; with no controller they do nothing. The controller is content:
// content/audio/sound_controller builds it on an object that survives scene loads.
//
// sounds.cpp holds its identity, the switches and the effects; sounds_music.cpp the
// music: the track cycle, the warp track and the fade-in.
#pragma once

#include <span>
#include <vector>

#include "audio/music_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"

namespace qx {

class Sounds : public engine::Component {
public:
    using Source = engine::Ref<engine::AudioSource>;

    // ---- class-wide ----
    static thread_local Sounds* instance;
    // The track cycle has been started in this run; it starts at most once.
    static thread_local bool musicCycleStarted;

    // ---- music ----
    Source music;      // plays the background tracks and, in a warp zone, the warp track
    Source musicWarp;  // holds the warp-zone track; never played itself
    std::vector<MusicClip> musics;  // the background tracks in playing order
    Source endingbaby;              // the ending music
    // Clips for `musicWarp` and `endingbaby` when content gives them by name: each goes
    // into its source the first time the source is needed.
    MusicClip musicWarpTrack, endingbabyTrack;

    // ---- sound effects ----
    Source kropka, winLvl, startLvl, finalWin, btnClick, destroy, towerBuilt, takeTower, deny, bubble, powerUp,
        waterUp, spikes, cover, wind, rocket, shift, strawberry, wormmove, bomb, warpopen, warpenter, warphitground,
        movepyramid, movepyramidDone;

    // Every effect source by name (the content library's clip is "sfx/" + name).
    struct Effect {
        const char* name;
        Source Sounds::*source;
    };
    static std::span<const Effect> Effects();

    // ---- state ----
    bool soundOn = true;
    bool musicOn = true;
    float timerRestoreMusic = 0;
    bool restoringMusic = false;
    engine::AudioClipRef oldClip;  // the background track the warp track replaced
    float pitchWormBonus = 0;

    // ---- effects ----
    static void PlayStartLevel();
    static void PlayWinLevel();
    static void PlayButtonClick();
    static void PlayTowerTake();
    static void PlayTowerBuild();
    static void PlayShift();
    static void PlayBomb();
    static void PlayDeny();
    static void PlayDestroy();
    static void PlayPowerUp();
    static void PlayWaterUp();
    static void PlayBubble();
    static void PlayRocket();
    static void PlaySpikes();
    static void PlayWind();
    static void PlayWorm();
    static void PlayStrawberry();
    static void PlayCover();
    static void PlayFinal();
    static void PlayWarpOpen();
    static void PlayWarpEnter();
    static void PlayWarpHit();
    static void PlayKropka();
    static void PlayPyramidMove();
    static void PlayPyramidDone();
    static void PlayEndingBaby();

    // ---- music ----
    static void PlayMusic();
    static void RestartMusic();
    static void VolumeMusic(float volume);
    static void RestoreMusic();
    static void PlayMusicWarp();
    static void StopMusicWarp();

    // ---- switches ----
    static bool IsSoundOn();
    static bool IsMusicOn();
    void ToggleSound(bool enabled);
    void ToggleMusic(bool enabled);
    void ToggleSound();
    void ToggleMusic();

protected:
    void awake() override;
    void update() override;
    void on_destroy() override;

private:
    engine::Routine MusicCycle();
    // Puts background track `index` into `music` and plays it from the start.
    void StartTrack(int index);
    // The source, with its content clip loaded when content gave it by name.
    engine::AudioSource* Loaded(const Source& source, MusicClip& track);
    void StepFadeIn();

    static constexpr int kCycleTracks = 4;  // only the first four tracks take part
    static constexpr float kCheckInterval = 0.1f;
    static constexpr float kFadeStep = 0.015f;  // per frame, whatever the frame time
    static constexpr float kFadeEnd = 0.8f;
};

}  // namespace qx
