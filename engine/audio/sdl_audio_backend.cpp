#include "engine/audio/sdl_audio_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <strings.h>
#include <vector>

namespace brindle {

/// The open mixer: its format and, per channel, what plays on it. Clips keep a weak handle to it so that a clip
/// that goes away while it plays can take its samples off the channels first.
struct SdlAudioBackend::Mixer {
    struct Channel {
        /// Raised by every sound started here, so that an old handle no longer matches.
        uint32_t generation = 0;
        /// The samples playing here (null when idle).
        const void* payload = nullptr;
        /// A looping sound started part-way: its tail plays first, then the whole clip repeats.
        bool loopAfterTail = false;
        Mix_Chunk tail{};
        const Mix_Chunk* whole = nullptr;
    };

    int frequency = 0;
    int frameBytes = 0;
    // Fixed in size once open: the mixing thread reads the tail chunks in place.
    std::vector<Channel> channels;

    void HaltPayload(const void* payload) {
        for (size_t i = 0; i < channels.size(); ++i) {
            if (channels[i].payload != payload) continue;
            Mix_HaltChannel(static_cast<int>(i));
            channels[i].payload = nullptr;
            channels[i].loopAfterTail = false;
        }
    }
};

namespace {

/// A clip's samples in the device's format.
class SdlClipPayload : public AudioClip::Payload {
public:
    SdlClipPayload(std::vector<Uint8> samples, std::weak_ptr<SdlAudioBackend::Mixer> mixer)
        : samples(std::move(samples)), mixer(std::move(mixer)) {
        chunk.allocated = 0;
        chunk.abuf = this->samples.data();
        chunk.alen = static_cast<Uint32>(this->samples.size());
        chunk.volume = MIX_MAX_VOLUME;
    }

    ~SdlClipPayload() override {
        // Mix_HaltChannel waits for the mixing thread, so after this nothing reads the samples.
        if (const auto open = mixer.lock()) open->HaltPayload(this);
    }

    std::vector<Uint8> samples;
    Mix_Chunk chunk{};
    std::weak_ptr<SdlAudioBackend::Mixer> mixer;
};

int mixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

/// The ALSA library writes its own complaints to stderr when a machine has no sound card (eight lines for one failed
/// open). Our log gets one line saying the sound is silent; ALSA's lines are dropped. SDL loads ALSA itself, so the
/// handler is set through the shared library when it is there.
extern "C" void quietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
    using SetHandler = int (*)(void (*)(const char*, int, const char*, int, const char*, ...));
    void* alsa = SDL_LoadObject("libasound.so.2");
    if (alsa == nullptr) {
        SDL_ClearError();
        return;
    }
    if (auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler"))) {
        set(quietAlsaErrors);
    }
    // Kept loaded: the handler must stay set while SDL's own ALSA handle comes and goes.
}

VoiceId makeVoice(int channel, uint32_t generation) {
    return (static_cast<VoiceId>(generation) << 16) | static_cast<VoiceId>(channel + 1);
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const Settings& settings, std::string& error) {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    if (!settings.AcceptDummyDriver && driver != nullptr &&
        (strcasecmp(driver, "dummy") == 0 || strcasecmp(driver, "disk") == 0)) {
        error = std::string("the audio driver is '") + driver + "'";
        return nullptr;
    }
    silenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    // Without the Ogg decoder only WAV loads; that is reported per clip, not here.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(settings.Frequency, MIX_DEFAULT_FORMAT, 2, settings.BufferFrames) != 0) {
        error = std::string("SDL_mixer: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto mixer = std::make_shared<Mixer>();
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&mixer->frequency, &format, &channels);
    mixer->frameBytes = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels);
    const int wanted = std::max(16, settings.Channels);
    mixer->channels.resize(static_cast<size_t>(Mix_AllocateChannels(wanted)));
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(mixer)));
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::Channels() const { return static_cast<int>(mixer->channels.size()); }

int SdlAudioBackend::Frequency() const { return mixer->frequency; }

std::shared_ptr<AudioClip> SdlAudioBackend::LoadClip(std::span<const uint8_t> bytes, std::string name,
                                                     std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* decoded = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (decoded == nullptr) {
        error = Mix_GetError();
        return nullptr;
    }
    std::vector<Uint8> samples(decoded->abuf, decoded->abuf + decoded->alen);
    Mix_FreeChunk(decoded);
    const double length = static_cast<double>(samples.size() / static_cast<size_t>(mixer->frameBytes)) /
                          static_cast<double>(mixer->frequency);
    return std::make_shared<AudioClip>(std::move(name), length,
                                       std::make_unique<SdlClipPayload>(std::move(samples), mixer));
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, bool loop, float volume, double offset) {
    auto* payload = dynamic_cast<SdlClipPayload*>(clip.Data());
    if (payload == nullptr || payload->chunk.alen < static_cast<Uint32>(mixer->frameBytes)) return NO_VOICE;
    int free = -1;
    for (size_t i = 0; i < mixer->channels.size() && free < 0; ++i) {
        if (!mixer->channels[i].loopAfterTail && Mix_Playing(static_cast<int>(i)) == 0) free = static_cast<int>(i);
    }
    if (free < 0) return NO_VOICE;
    Mixer::Channel& channel = mixer->channels[static_cast<size_t>(free)];

    const double frames = std::floor(std::max(0.0, offset) * mixer->frequency);
    Uint32 skip = static_cast<Uint32>(std::min(frames, 4.0e9 / mixer->frameBytes)) * mixer->frameBytes;
    if (skip >= payload->chunk.alen) skip = 0;
    int started = -1;
    channel.loopAfterTail = false;
    if (skip == 0) {
        started = Mix_PlayChannel(free, &payload->chunk, loop ? -1 : 0);
    } else {
        channel.tail = payload->chunk;
        channel.tail.abuf += skip;
        channel.tail.alen -= skip;
        started = Mix_PlayChannel(free, &channel.tail, 0);
        channel.loopAfterTail = loop && started >= 0;
        channel.whole = &payload->chunk;
    }
    if (started < 0) return NO_VOICE;
    Mix_Volume(free, mixVolume(volume));
    channel.payload = payload;
    ++channel.generation;
    return makeVoice(free, channel.generation);
}

void SdlAudioBackend::Stop(VoiceId voice) {
    const int index = static_cast<int>(voice & 0xFFFF) - 1;
    if (index < 0 || index >= Channels()) return;
    Mixer::Channel& channel = mixer->channels[static_cast<size_t>(index)];
    if (channel.generation != static_cast<uint32_t>(voice >> 16)) return;
    Mix_HaltChannel(index);
    channel.payload = nullptr;
    channel.loopAfterTail = false;
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    const int index = static_cast<int>(voice & 0xFFFF) - 1;
    if (index < 0 || index >= Channels()) return;
    if (mixer->channels[static_cast<size_t>(index)].generation != static_cast<uint32_t>(voice >> 16)) return;
    Mix_Volume(index, mixVolume(volume));
}

void SdlAudioBackend::Update() {
    for (size_t i = 0; i < mixer->channels.size(); ++i) {
        Mixer::Channel& channel = mixer->channels[i];
        if (!channel.loopAfterTail || Mix_Playing(static_cast<int>(i)) != 0) continue;
        // The tail has ended; from here the clip repeats whole. The volume set on the channel stays.
        channel.loopAfterTail = false;
        Mix_PlayChannel(static_cast<int>(i), const_cast<Mix_Chunk*>(channel.whole), -1);
    }
}

}  // namespace brindle
