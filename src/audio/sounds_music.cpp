// The music: the cycle of background tracks, the warp-zone track and the fade-in.
#include <algorithm>
#include <string>

#include "audio/sounds.hpp"
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace qx {

namespace {

std::string clip_name(const engine::AudioClipRef& clip) { return clip ? clip->name : "none"; }

}  // namespace

engine::AudioSource* Sounds::Loaded(const Source& source, MusicClip& track) {
    engine::AudioSource* s = source.get();
    if (s && !s->clip() && !track.empty()) s->set_clip(track.get(world().assets()));
    return s;
}

// ---- the track cycle ----

void Sounds::PlayMusic() {
    Sounds* s = instance;
    if (!s || musicCycleStarted) return;
    musicCycleStarted = true;
    s->start_routine(s->MusicCycle());
}

void Sounds::StartTrack(int index) {
    engine::AudioSource* m = music.get();
    if (!m) return;
    m->set_clip(musics[static_cast<size_t>(index)].get(world().assets()));
    m->play();
}

// Plays tracks 0, 1, 2, 3, 0, ... and moves on whenever the current track stops, except
// while the warp track sits in the source. Something that empties the source gets the
// current track back where it was.
engine::Routine Sounds::MusicCycle() {
    co_await engine::next_frame();
    if (musics.empty()) co_return;
    int i = 0;
    StartTrack(i);
    float position = 0;
    for (;;) {
        engine::AudioSource* m = music.get();
        if (!m) co_return;
        if (m->is_playing() || !m->clip()) {
            position = m->time();
            co_await engine::wait_seconds(kCheckInterval);
            m = music.get();
            if (m && !m->clip()) {
                m->set_clip(musics[static_cast<size_t>(i)].get(world().assets()));
                m->play();
                m->set_time(position);
            }
            continue;
        }
        // Stopped with a clip in it. A stopped warp track is waited out: the cycle moves
        // on once something else has been put in its place.
        const engine::AudioSource* warp = musicWarp.get();
        if (warp && warp->clip() && m->clip() == warp->clip()) {
            const engine::AudioClipRef warpClip = warp->clip();
            while (music.get() && music->clip() == warpClip) co_await engine::wait_seconds(kCheckInterval);
        }
        if (i == kCycleTracks - 1) i = -1;
        ++i;
        if (engine::AudioSource* now = music.get()) {
            engine::Debug::Log(now->game_object().name() + " (" + clip_name(now->clip()) + ")");
        }
        if (i >= static_cast<int>(musics.size())) co_return;
        StartTrack(i);
    }
}

void Sounds::RestartMusic() {
    engine::AudioSource* m = instance ? instance->music.get() : nullptr;
    if (!m) return;
    m->stop();
    m->play();
    m->volume = 1;
}

void Sounds::VolumeMusic(float volume) {
    engine::AudioSource* m = instance ? instance->music.get() : nullptr;
    if (m) m->volume = std::clamp(volume, 0.0f, 1.0f);
}

// ---- the warp track ----

void Sounds::PlayMusicWarp() {
    Sounds* s = instance;
    if (!s) return;
    engine::AudioSource* m = s->music.get();
    engine::AudioSource* warp = s->Loaded(s->musicWarp, s->musicWarpTrack);
    if (!m || !warp || !warp->clip()) return;
    // From one warp zone straight into another the background track to return to stays.
    if (m->clip() != warp->clip()) s->oldClip = m->clip();
    m->set_clip(warp->clip());
    m->play();
    m->loop = true;
}

void Sounds::StopMusicWarp() {
    Sounds* s = instance;
    if (!s) return;
    engine::AudioSource* m = s->music.get();
    const engine::AudioSource* warp = s->musicWarp.get();
    if (!m || !warp || !m->clip() || m->clip() != warp->clip()) return;
    m->loop = false;
    // Swapping the clip stops it; the track cycle then moves on to the next track.
    m->set_clip(s->oldClip);
    engine::Debug::Log(clip_name(s->oldClip));
}

// ---- the fade-in ----

void Sounds::RestoreMusic() {
    Sounds* s = instance;
    engine::AudioSource* m = s ? s->music.get() : nullptr;
    if (!m || m->volume >= kFadeEnd) return;
    s->timerRestoreMusic = 0;
    s->restoringMusic = true;
}

void Sounds::update() { StepFadeIn(); }

void Sounds::StepFadeIn() {
    if (!restoringMusic) return;
    // A fixed step per frame: the fade after a scene load is not cut short by the long
    // first frame of the new scene.
    timerRestoreMusic += kFadeStep;
    if (engine::AudioSource* m = music.get()) m->volume = std::min(1.0f, timerRestoreMusic / kFadeEnd);
    if (timerRestoreMusic >= kFadeEnd) restoringMusic = false;
}

}  // namespace qx
