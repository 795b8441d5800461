#include "audio/sounds.hpp"

namespace qx {

// No controller exists yet in this build: every operation does nothing.
Sounds* Sounds::instance = nullptr;

void Sounds::PlayStartLevel() {}
void Sounds::PlayWinLevel() {}
void Sounds::PlayButtonClick() {}
void Sounds::PlayTowerTake() {}
void Sounds::PlayTowerBuild() {}
void Sounds::PlayShift() {}
void Sounds::PlayBomb() {}
void Sounds::PlayDeny() {}
void Sounds::PlayDestroy() {}
void Sounds::PlayPowerUp() {}
void Sounds::PlayWaterUp() {}
void Sounds::PlayBubble() {}
void Sounds::PlayRocket() {}
void Sounds::PlaySpikes() {}
void Sounds::PlayWind() {}
void Sounds::PlayWorm() {}
void Sounds::PlayStrawberry() {}
void Sounds::PlayCover() {}
void Sounds::PlayFinal() {}
void Sounds::PlayWarpOpen() {}
void Sounds::PlayWarpEnter() {}
void Sounds::PlayWarpHit() {}
void Sounds::PlayKropka() {}
void Sounds::PlayPyramidMove() {}
void Sounds::PlayPyramidDone() {}
void Sounds::PlayEndingBaby() {}
void Sounds::PlayMusic() {}
void Sounds::RestartMusic() {}
void Sounds::VolumeMusic(float) {}
void Sounds::RestoreMusic() {}
void Sounds::PlayMusicWarp() {}
void Sounds::StopMusicWarp() {}
bool Sounds::IsSoundOn() { return true; }
bool Sounds::IsMusicOn() { return true; }

}  // namespace qx
