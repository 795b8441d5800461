// The audio controller's class-wide operations. Each acts on the live controller and
// does nothing when there is none, so every caller can play sounds unconditionally.
//
// This is the operations' surface; the controller itself (its sources, the track cycle,
// the switches) comes with the audio work and fills these in.
#pragma once

#include "engine/component.hpp"

namespace qx {

class Sounds : public engine::Component {
public:
    static Sounds* instance;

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

    static void PlayMusic();
    static void RestartMusic();
    static void VolumeMusic(float volume);
    static void RestoreMusic();
    static void PlayMusicWarp();
    static void StopMusicWarp();
    static bool IsSoundOn();
    static bool IsMusicOn();
};

}  // namespace qx
