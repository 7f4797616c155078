/*
 * Plays short sounds on a pool of audio sources and music on two more, one for the main theme and
 * one for a background piece. Events pick a music setup, which only names the themes and asks for
 * a fade-out; Update, run each frame, lowers the volume to 0, starts the named themes and raises
 * it again. Inject supplies the services and Start creates the sources, and Update does nothing
 * until both have run. Clips are loaded on first use and cached by key.
 */
#include "foundation/sound/sound_manager.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_clip_loader.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/random.hpp"
#include "engine/core/rounding.hpp"
#include "engine/di/container.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/loaded_player_model_event.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/util/log_util.hpp"

#include <algorithm>
#include <cmath>

namespace brindlemark {

SoundManager::SoundManager() = default;
SoundManager::~SoundManager() = default;

void SoundManager::InstallBindings(brindle::Container& container) { container.BindInstance(*this); }

void SoundManager::Inject(brindle::Container& container) {
    // Stays empty when no clip loader is bound; clip() then gives nullptr for keys not yet cached.
    ClipLoader loader;
    if (auto* clipLoader = container.TryResolve<brindle::AudioClipLoader>())
        loader = [clipLoader](std::string_view name) { return clipLoader->Load(name); };
    brindle::Random* random = container.TryResolve<brindle::Random>();
    Inject(container.Resolve<EventService>(), container.Resolve<ITimeService>(),
           container.TryResolve<brindle::AudioSystem>(), std::move(loader),
           random ? *random : brindle::Random::Shared());
    UsePreferences(container.TryResolve<brindle::Preferences>());
}

void SoundManager::Inject(EventService& eventService, ITimeService& timeService, brindle::AudioSystem* audioSystem,
                          ClipLoader loader, brindle::Random& random) {
    _eventService = &eventService;
    _timeService = &timeService;
    _audioSystem = audioSystem;
    _loader = std::move(loader);
    _random = &random;
    _soundVolume = MAX_SOUND_VOLUME;
    _subscriptons = std::make_unique<SubscriptionHolder>(eventService);
    _subscriptons->Subscribe(this, &SoundManager::handleBattleStateChange);
    _subscriptons->Subscribe(this, &SoundManager::handleLoadedPlayerModel);
}

void SoundManager::OnDestroy() {
    if (_subscriptons) _subscriptons->Dispose();
}

void SoundManager::Start() {
    brindle::GameObject& object = GetGameObject();
    const int count = std::max(0, MAX_AUDIO_SOURCES);
    for (int i = 0; i < count; ++i) _audioSources.push_back(&object.AddComponent<brindle::AudioSource>(_audioSystem));
    // Runs parallel to _audioSources: entry i is the key last started on source i, which
    // SoundPlayByType compares to spot repeats.
    _sourceKeys.assign(_audioSources.size(), std::string());
    _audioSourceMusic = &object.AddComponent<brindle::AudioSource>(_audioSystem);
    _audioSourceMusic->SetLoop(true);
    _audioSourceMusicRandomFon = &object.AddComponent<brindle::AudioSource>(_audioSystem);
    _audioSourceMusicRandomFon->SetLoop(true);
    // Settings read before the sources existed reach them here.
    applySoundVolume();
    applyMusicVolume();
}

void SoundManager::play(brindle::AudioSource& source) {
    // Without an audio system the game runs silent; the sources need not say so every time.
    if (_audioSystem) source.Play();
}

void SoundManager::applySoundVolume() {
    for (brindle::AudioSource* source : _audioSources) source->SetVolume(_soundVolume * _soundSettingValue);
}

void SoundManager::applyMusicVolume() {
    // The fade level and the player's setting multiply, so a change of setting during a fade does
    // not disturb it: level 0.6 with setting 0.5 gives 0.3.
    const float volume = _musicVolume * _musicSettingValue;
    if (_audioSourceMusic) _audioSourceMusic->SetVolume(volume);
    if (_audioSourceMusicRandomFon) _audioSourceMusicRandomFon->SetVolume(volume);
}

namespace {
// A setting from a slider or a kept file: NaN counts as full volume, anything else is held to 0 to 1.
float settingValue(float value) { return std::isnan(value) ? 1.0f : std::clamp(value, 0.0f, 1.0f); }
}  // namespace

void SoundManager::SetSoundSettingValue(float value) {
    _soundSettingValue = settingValue(value);
    // The value is stored after clamping, and Save() is left to SaveSettings, so dragging a slider
    // does not call it at each step.
    if (_preferences) _preferences->SetFloat(SOUND_SETTING_KEY, _soundSettingValue);
    applySoundVolume();
}

void SoundManager::SetMusicSettingValue(float value) {
    _musicSettingValue = settingValue(value);
    if (_preferences) _preferences->SetFloat(MUSIC_SETTING_KEY, _musicSettingValue);
    applyMusicVolume();
}

void SoundManager::UsePreferences(brindle::Preferences* preferences) {
    _preferences = preferences;
    if (!_preferences) return;
    // The present value is the default, so a key that was never stored changes nothing.
    _soundSettingValue = settingValue(_preferences->GetFloat(SOUND_SETTING_KEY, _soundSettingValue));
    _musicSettingValue = settingValue(_preferences->GetFloat(MUSIC_SETTING_KEY, _musicSettingValue));
    applySoundVolume();
    applyMusicVolume();
}

void SoundManager::SaveSettings() {
    if (_preferences) _preferences->Save();
}

std::string SoundManager::resolveKey(const std::string& type) {
    // Rounding the uniform draw makes the inner variants twice as likely as the outer ones.
    if (type == "Random_Bow") return "bow_" + std::to_string(brindle::RoundToInt(_random->Range(1.0f, 4.0f)));
    // Draws from 1.5 to 2.5 give hurt_2, half of the range; hurt_1 and hurt_3 get a quarter each.
    if (type == "Random_Hurt") return "hurt_" + std::to_string(brindle::RoundToInt(_random->Range(1.0f, 3.0f)));
    return type;
}

std::shared_ptr<brindle::AudioClip> SoundManager::clip(
    std::map<std::string, std::shared_ptr<brindle::AudioClip>>& cache, const std::string& key) {
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    // Missing clips are remembered too, so a sound asked for every frame is looked up once.
    std::shared_ptr<brindle::AudioClip> loaded = _loader ? _loader(SOUND_FOLDER + key) : nullptr;
    cache.emplace(key, loaded);
    return loaded;
}

void SoundManager::SoundPlayByType(const std::string& type) {
    // _random is null until Inject has run, and resolveKey needs it.
    if (type.empty() || !_random) return;
    // Resolved once, before the repeat check, so two "Random_Bow" calls that draw different
    // variants can both sound, while equal draws close together count as one.
    const std::string key = resolveKey(type);

    for (std::size_t i = 0; i < _audioSources.size(); ++i) {
        const brindle::AudioSource& source = *_audioSources[i];
        // The same key is dropped only while an earlier one is within its first
        // DEDUPLICATION_SECONDS; after that the two may overlap.
        if (source.IsPlaying() && _sourceKeys[i] == key && source.TimePosition() <= DEDUPLICATION_SECONDS) return;
    }
    for (std::size_t i = 0; i < _audioSources.size(); ++i) {
        brindle::AudioSource& source = *_audioSources[i];
        // The first idle source takes the sound. When all are busy the sound is dropped and
        // nothing playing is cut off.
        if (source.IsPlaying()) continue;
        const std::shared_ptr<brindle::AudioClip> found = clip(_soundCache, key);
        if (!found) return;
        if (source.Clip() != found) source.SetClip(found);
        _sourceKeys[i] = key;
        play(source);
        return;
    }
}

void SoundManager::SetMusicSetup(EMusicSetup setup) {
    _currentSetup = setup;
    switch (setup) {
        case EMusicSetup::Loading:
            // Loading leaves the themes and any running fade as they are, so the music goes on;
            // Update then skips its battle and town steps.
            return;
        case EMusicSetup::Town:
            _mainThemeToPlay = TOWN_MAIN_THEME;
            _fonThemeToPlay = TOWN_BACKGROUND_PIECE;
            break;
        case EMusicSetup::Battle:
            chooseBattleTheme();
            break;
    }
    // Nothing is started here: startMusic reads the chosen themes once the fade-out reaches 0.
    _currentMusicTranslate = EMusicTranslate::Down;
}

void SoundManager::chooseBattleTheme() {
    _mainThemeToPlay = _random && _random->Range(0.0f, 100.0f) < 50.0f ? BATTLE_THEMES[0] : BATTLE_THEMES[1];
    // With no background piece named, startMusic clears that source's clip.
    _fonThemeToPlay.reset();
}

void SoundManager::StopAll() {
    for (brindle::AudioSource* source : _audioSources) source->Stop();
    if (_audioSourceMusic) _audioSourceMusic->Stop();
}

void SoundManager::startMusic() {
    if (_mainThemeToPlay) {
        std::shared_ptr<brindle::AudioClip> theme = clip(_musicCache, *_mainThemeToPlay);
        if (!theme) LogUtil::Debug("Music not found {0}", *_mainThemeToPlay);
        // Set even when the clip is missing, so the former theme does not play on under the new
        // setup.
        _audioSourceMusic->SetClip(theme);
        _audioSourceMusic->SetLoop(true);
        play(*_audioSourceMusic);
    }
    if (_fonThemeToPlay) {
        std::shared_ptr<brindle::AudioClip> piece = clip(_musicCache, *_fonThemeToPlay);
        if (!piece) LogUtil::Debug("Music not found {0}", *_fonThemeToPlay);
        _audioSourceMusicRandomFon->SetClip(piece);
        // The piece plays once, because Update waits for its end to time the pause before the next
        // round.
        _audioSourceMusicRandomFon->SetLoop(false);
        play(*_audioSourceMusicRandomFon);
    } else {
        _audioSourceMusicRandomFon->SetClip(nullptr);
    }
    // Drops a pause left from the former setup, which would otherwise start the piece again.
    _fonMusicTimer = 0.0f;
}

void SoundManager::Update() {
    if (!_audioSourceMusic || !_timeService) return;
    // Game time: while it is stopped dt is 0, so fades and background pauses stand still.
    const float dt = _timeService->DeltaTime();

    if (_currentSetup == EMusicSetup::Battle) {
        // The test for Down keeps the theme from being drawn anew in each frame of the fade-out
        // that begins near its end.
        if (_audioSourceMusic->IsPlaying() && _currentMusicTranslate != EMusicTranslate::Down &&
            _audioSourceMusic->TimePosition() >= _audioSourceMusic->ClipLength() - BATTLE_THEME_FADE_AHEAD) {
            chooseBattleTheme();
            _currentMusicTranslate = EMusicTranslate::Down;
        }
    } else if (_currentSetup == EMusicSetup::Town) {
        brindle::AudioSource& background = *_audioSourceMusicRandomFon;
        if (background.Clip() && background.TimePosition() >= background.ClipLength()) {
            _fonMusicTimer =
                _random ? _random->Range(BACKGROUND_PAUSE_MIN, BACKGROUND_PAUSE_MAX) : BACKGROUND_PAUSE_MIN;
            // Rewinding makes the end test fail in the next frame, so the pause just drawn is
            // counted down instead of drawn again.
            background.SetTimePosition(0.0);
        } else if (_fonMusicTimer > 0.0f) {
            _fonMusicTimer -= dt;
            // The countdown ends at 1, not 0: a drawn pause of 5 restarts the piece after about 4
            // seconds of game time.
            if (_fonMusicTimer <= 1.0f) {
                _fonMusicTimer = 0.0f;
                play(background);
            }
        }
    }

    const float step = dt * FADE_SPEED;
    if (_currentMusicTranslate == EMusicTranslate::Down) {
        _musicVolume -= step;
        if (_musicVolume <= 0.0f) {
            _musicVolume = 0.0f;
            // The direction turns before the new clips start, and applyMusicVolume below then sets
            // both sources to 0, so they rise from silence.
            _currentMusicTranslate = EMusicTranslate::Up;
            startMusic();
        }
        applyMusicVolume();
    } else if (_currentMusicTranslate == EMusicTranslate::Up) {
        _musicVolume += step;
        if (_musicVolume >= MAX_MUSIC_VOLUME) {
            // Held at the maximum, since the last step can overshoot it.
            _musicVolume = MAX_MUSIC_VOLUME;
            _currentMusicTranslate = EMusicTranslate::None;
        }
        applyMusicVolume();
    }
}

bool SoundManager::handleBattleStateChange(const BattleStateChangeEvent& e) {
    // A battle state other than Started brings the town music back.
    SetMusicSetup(e.State == EBattleState::Started ? EMusicSetup::Battle : EMusicSetup::Town);
    return true;
}

bool SoundManager::handleLoadedPlayerModel(const LoadedPlayerModelEvent& e) {
    // A failed load leaves the current music setup unchanged.
    if (!e.Error) SetMusicSetup(EMusicSetup::Town);
    return true;
}

}  // namespace brindlemark
