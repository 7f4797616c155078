/*
 * Keeps the play position by adding up frame time, while the backend plays the sound under a
 * handle that is replaced when playback restarts or jumps. The playing flag does not depend on
 * that handle: without a backend, or when it returns NO_VOICE, the position still advances.
 */
#include "engine/audio/audio_playback.hpp"

#include <algorithm>
#include <cmath>

namespace brindle {

void AudioPlayback::SetBackend(IAudioBackend* newBackend) {
    // The handle belongs to the old backend, so it must be stopped before the pointer changes.
    Stop();
    backend = newBackend;
}

void AudioPlayback::SetClip(std::shared_ptr<AudioClip> newClip) {
    Stop();
    clip = std::move(newClip);
}

const std::string& AudioPlayback::ClipName() const {
    static const std::string none;
    return clip != nullptr ? clip->Name() : none;
}

void AudioPlayback::Play() {
    stopVoice();
    position = 0.0;
    playing = clip != nullptr && clip->Length() > 0.0;
    if (playing) startVoice();
}

void AudioPlayback::Stop() {
    stopVoice();
    playing = false;
    position = 0.0;
}

void AudioPlayback::SetLoop(bool value) {
    if (loop == value) return;
    loop = value;
    if (playing) {
        // The backend takes the loop flag only when a sound starts, hence the restart.
        stopVoice();
        startVoice();
    }
}

void AudioPlayback::SetVolume(float value) {
    // std::clamp would let NaN through.
    volume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (backend != nullptr && voice != NO_VOICE) backend->SetVolume(voice, volume);
}

void AudioPlayback::SetTimePosition(double seconds) {
    position = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, ClipLength());
    if (!playing) return;
    stopVoice();
    if (!loop && position >= ClipLength()) {
        playing = false;
        return;
    }
    startVoice();
}

void AudioPlayback::Advance(double realSeconds) {
    // The negated comparison turns NaN away as well.
    if (!playing || !(realSeconds > 0.0)) return;
    const double length = ClipLength();
    position += realSeconds;
    if (position < length) return;
    if (loop) {
        // With a length of 2.0, a position of 6.2 wraps to 0.2. The voice is kept, since it was
        // started as looping.
        position = std::fmod(position, length);
        return;
    }
    // The backend's sound ends by itself at about the same moment; its handle is simply dropped.
    position = length;
    playing = false;
    voice = NO_VOICE;
}

void AudioPlayback::startVoice() {
    if (backend == nullptr || clip == nullptr) return;
    voice = backend->Play(*clip, loop, volume, position);
}

void AudioPlayback::stopVoice() {
    if (backend != nullptr && voice != NO_VOICE) backend->Stop(voice);
    voice = NO_VOICE;
}

}  // namespace brindle
