/*
 * Loads clips by reading only enough of the bytes to learn their length, and answers each play
 * request with a fresh voice number, counting up from 1.
 */
#include "engine/audio/silent_audio_backend.hpp"

#include "engine/audio/audio_file_info.hpp"

namespace brindle {

std::shared_ptr<AudioClip> SilentAudioBackend::LoadClip(std::span<const uint8_t> bytes, std::string name,
                                                        std::string& error) {
    const std::optional<AudioFileInfo> info = AudioFileInfo::Read(bytes, error);
    if (!info) return nullptr;
    return std::make_shared<AudioClip>(std::move(name), info->Seconds());
}

VoiceId SilentAudioBackend::Play(const AudioClip&, bool, float, double) { return nextVoice++; }

}  // namespace brindle
