// The controller's identity, its two switches and the sound effects.
#include "audio/sounds.hpp"

#include <array>

#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "progress/prefs.hpp"

namespace qx {

thread_local Sounds* Sounds::instance = nullptr;

namespace {

using SourceField = Sounds::Source Sounds::*;

constexpr std::array<Sounds::Effect, 25> kEffects{{
    {"kropka", &Sounds::kropka},
    {"winLvl", &Sounds::winLvl},
    {"startLvl", &Sounds::startLvl},
    {"finalWin", &Sounds::finalWin},
    {"btnClick", &Sounds::btnClick},
    {"destroy", &Sounds::destroy},
    {"towerBuilt", &Sounds::towerBuilt},
    {"takeTower", &Sounds::takeTower},
    {"deny", &Sounds::deny},
    {"bubble", &Sounds::bubble},
    {"powerUp", &Sounds::powerUp},
    {"waterUp", &Sounds::waterUp},
    {"spikes", &Sounds::spikes},
    {"cover", &Sounds::cover},
    {"wind", &Sounds::wind},
    {"rocket", &Sounds::rocket},
    {"shift", &Sounds::shift},
    {"strawberry", &Sounds::strawberry},
    {"wormmove", &Sounds::wormmove},
    {"bomb", &Sounds::bomb},
    {"warpopen", &Sounds::warpopen},
    {"warpenter", &Sounds::warpenter},
    {"warphitground", &Sounds::warphitground},
    {"movepyramid", &Sounds::movepyramid},
    {"movepyramidDone", &Sounds::movepyramidDone},
}};

// The live controller's source, or none.
engine::AudioSource* live(SourceField field) {
    return Sounds::instance ? (Sounds::instance->*field).get() : nullptr;
}

void play(SourceField field) {
    if (engine::AudioSource* s = live(field)) s->play();
}

// For sounds that may come again before they end and should start over.
void restart(SourceField field) {
    if (engine::AudioSource* s = live(field)) {
        s->stop();
        s->play();
    }
}

// For long sounds that would only stutter if started again while still sounding.
void play_unless_playing(SourceField field) {
    engine::AudioSource* s = live(field);
    if (s && !s->is_playing()) s->play();
}

void mute(const Sounds::Source& source, bool muted) {
    if (engine::AudioSource* s = source.get()) s->mute = muted;
}

}  // namespace

std::span<const Sounds::Effect> Sounds::Effects() { return kEffects; }

// ---- identity ----

void Sounds::awake() {
    ToggleSound(Prefs::GetMasterVolume(world().settings()) > 0);
    ToggleMusic(Prefs::GetMasterVolumeMusic(world().settings()) > 0);
    // A later copy keeps its own switches but never takes over.
    if (!instance) instance = this;
}

void Sounds::on_destroy() {
    if (instance != this) return;
    instance = nullptr;
    // The cycle ran on this controller and went with it.
    musicCycleStarted = false;
}

// ---- switches ----

bool Sounds::IsSoundOn() { return instance ? instance->soundOn : true; }
bool Sounds::IsMusicOn() { return instance ? instance->musicOn : true; }

void Sounds::ToggleSound(bool enabled) {
    soundOn = enabled;
    // Muted sources keep playing, so effects already running become audible again.
    for (const Effect& e : kEffects) mute(this->*e.source, !enabled);
    Prefs::SetMasterVolume(world().settings(), enabled ? 1.0f : 0.0f);
}

void Sounds::ToggleMusic(bool enabled) {
    musicOn = enabled;
    mute(musicWarp, !enabled);
    mute(music, !enabled);
    mute(endingbaby, !enabled);
    Prefs::SetMasterVolumeMusic(world().settings(), enabled ? 1.0f : 0.0f);
}

void Sounds::ToggleSound() { ToggleSound(!soundOn); }
void Sounds::ToggleMusic() { ToggleMusic(!musicOn); }

// ---- effects ----

void Sounds::PlayStartLevel() { play(&Sounds::startLvl); }
void Sounds::PlayWinLevel() { play(&Sounds::winLvl); }

void Sounds::PlayButtonClick() {
    // Buttons pressed while a level is still coming up stay silent.
    const GameManager* gm = GameManager::instance;
    if (gm && gm->timeOnLevel <= 0.5f) return;
    play(&Sounds::btnClick);
}

void Sounds::PlayTowerTake() { play(&Sounds::takeTower); }
void Sounds::PlayTowerBuild() { play(&Sounds::towerBuilt); }
void Sounds::PlayShift() { play(&Sounds::shift); }
void Sounds::PlayBomb() { play(&Sounds::bomb); }
void Sounds::PlayDeny() { play(&Sounds::deny); }

void Sounds::PlayDestroy() {
    // A slightly different pitch each time, so that a run of removals does not drone.
    if (engine::AudioSource* s = live(&Sounds::destroy)) {
        s->pitch = 0.9f + instance->world().random().range(0.0f, 0.2f);
        s->play();
    }
}

void Sounds::PlayPowerUp() { restart(&Sounds::powerUp); }
void Sounds::PlayWaterUp() { restart(&Sounds::waterUp); }
void Sounds::PlayBubble() { play(&Sounds::bubble); }
void Sounds::PlayRocket() { play(&Sounds::rocket); }
void Sounds::PlaySpikes() { play_unless_playing(&Sounds::spikes); }
void Sounds::PlayWind() { play(&Sounds::wind); }

void Sounds::PlayWorm() {
    Sounds* s = instance;
    if (!s) return;
    // Each bite sounds higher than the one before, until the pitch wraps back to 1.
    if (engine::AudioSource* source = s->wormmove.get()) {
        source->pitch = 1 + s->pitchWormBonus;
        source->play();
    }
    s->pitchWormBonus += 0.3f;
    if (s->pitchWormBonus > 1) s->pitchWormBonus = 0;
}

void Sounds::PlayStrawberry() { play(&Sounds::strawberry); }
void Sounds::PlayCover() { play(&Sounds::cover); }
void Sounds::PlayFinal() { play(&Sounds::finalWin); }
void Sounds::PlayWarpOpen() { play(&Sounds::warpopen); }
void Sounds::PlayWarpEnter() { play(&Sounds::warpenter); }
void Sounds::PlayWarpHit() { play(&Sounds::warphitground); }
void Sounds::PlayKropka() { play(&Sounds::kropka); }
void Sounds::PlayPyramidMove() { play(&Sounds::movepyramid); }
void Sounds::PlayPyramidDone() { play(&Sounds::movepyramidDone); }

void Sounds::PlayEndingBaby() {
    Sounds* s = instance;
    if (!s) return;
    engine::AudioSource* source = s->Loaded(s->endingbaby, s->endingbabyTrack);
    if (source && !source->is_playing()) source->play();
}

}  // namespace qx
