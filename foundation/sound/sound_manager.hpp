#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/di/i_installer.hpp"
#include "engine/scene/component.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {
class AudioClip;
class AudioSource;
class AudioSystem;
class Preferences;
class Random;
}  // namespace brindle

namespace brindlemark {

class BattleStateChangeEvent;
class EventService;
class ITimeService;
class LoadedPlayerModelEvent;
class SubscriptionHolder;

/// Music fade under way.
enum class EMusicTranslate { None = 0, Up = 1, Down = 2 };
/// Which music plays.
enum class EMusicSetup { Loading = 0, Town = 1, Battle = 2 };

/// The scene component that plays every sound effect and the music. Effects are one-shot clips named by a key,
/// loaded from the resources under "Sound/" and played on a fixed set of sources; the same key does not start
/// twice within DEDUPLICATION_SECONDS. Music has two looping layers (the main theme and, in the town, an
/// occasional background piece) that fade out and in when the game moves between town and battle. The two volume
/// settings (0 to 1) scale everything; with the device preferences they are kept between runs.
///
/// The scene registers it with the container itself (it is its own installer). Without an audio system (no
/// sound device, tests) it keeps every rule and is silent. A key without a clip plays nothing.
class SoundManager : public brindle::Component, public brindle::IInjectable, public brindle::IInstaller {
public:
    /// Loads a clip by resource name ("Sound/NextWave"); null when there is none.
    using ClipLoader = std::function<std::shared_ptr<brindle::AudioClip>(std::string_view resourceName)>;

    static constexpr const char* TOWN_MAIN_THEME = "Ambient_Night";
    static constexpr const char* TOWN_BACKGROUND_PIECE = "Music_Ballad";
    static constexpr std::array<const char*, 2> BATTLE_THEMES{"Music/Music_Acoustic Adventure", "Music/Music_Tavern"};
    static constexpr const char* SOUND_FOLDER = "Sound/";
    /// Seconds within which a key already playing is not started again.
    static constexpr double DEDUPLICATION_SECONDS = 0.3;
    /// Music volume change per second of a fade.
    static constexpr float FADE_SPEED = 0.2f;
    /// A battle theme starts fading out this many seconds before its end.
    static constexpr double BATTLE_THEME_FADE_AHEAD = 3.0;
    /// Pause between two plays of the town's background piece, in seconds of game time.
    static constexpr float BACKGROUND_PAUSE_MIN = 3.0f;
    static constexpr float BACKGROUND_PAUSE_MAX = 11.0f;

    /// Number of one-shot sources (editable in the scene).
    int MAX_AUDIO_SOURCES = 10;
    /// Full music volume (editable in the scene).
    float MAX_MUSIC_VOLUME = 0.2f;
    /// Volume of the sound effects (editable in the scene).
    float MAX_SOUND_VOLUME = 0.2f;
    /// Device preferences that keep the two settings (0 to 1) between runs.
    static constexpr const char* SOUND_SETTING_KEY = "SoundSetting";
    static constexpr const char* MUSIC_SETTING_KEY = "MusicSetting";

    SoundManager();
    ~SoundManager() override;

    /// Binds itself as an instance.
    void InstallBindings(brindle::Container& container) override;
    /// Resolves EventService and ITimeService, and, when bound, the AudioSystem, the AudioClipLoader, a Random
    /// (else the shared generator) and the Preferences (UsePreferences).
    void Inject(brindle::Container& container) override;
    /// The same with explicit collaborators (all must outlive the component); audioSystem may be null (silent),
    /// loader may be empty (no clips).
    void Inject(EventService& eventService, ITimeService& timeService, brindle::AudioSystem* audioSystem,
                ClipLoader loader, brindle::Random& random);

    /// Plays a sound effect by key; "Random_Bow" and "Random_Hurt" stand for a random variant. Empty keys, keys
    /// without a clip, keys started less than 0.3 s ago and sounds that find every source busy play nothing.
    void SoundPlayByType(const std::string& type);
    /// {sound setting, music setting}.
    std::array<float, 2> GetSettingsValues() const { return {_soundSettingValue, _musicSettingValue}; }
    /// Sets a setting (clamped to 0 to 1) and notes it in the preferences, when there are any; SaveSettings writes
    /// them to the device.
    void SetSoundSettingValue(float value);
    void SetMusicSettingValue(float value);
    /// Keeps the settings in these preferences (which must outlive the component; null: in memory only) and takes
    /// the kept values now. A value that is missing keeps the present setting; one outside 0 to 1 is clamped.
    void UsePreferences(brindle::Preferences* preferences);
    /// Writes the preferences with the settings to the device; nothing without preferences.
    void SaveSettings();
    /// Town or Battle fades the present music out and the setup's music in; Loading is only recorded.
    void SetMusicSetup(EMusicSetup setup);
    /// Stops the one-shot sources and the main theme.
    void StopAll();

    EMusicSetup CurrentSetup() const { return _currentSetup; }
    EMusicTranslate CurrentMusicTranslate() const { return _currentMusicTranslate; }
    float MusicVolume() const { return _musicVolume; }
    /// The sources, once the first frame made them (empty before).
    const std::vector<brindle::AudioSource*>& AudioSources() const { return _audioSources; }
    brindle::AudioSource* MusicSource() const { return _audioSourceMusic; }
    brindle::AudioSource* BackgroundSource() const { return _audioSourceMusicRandomFon; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::string resolveKey(const std::string& type);
    std::shared_ptr<brindle::AudioClip> clip(std::map<std::string, std::shared_ptr<brindle::AudioClip>>& cache,
                                             const std::string& key);
    void play(brindle::AudioSource& source);
    void applySoundVolume();
    void applyMusicVolume();
    void chooseBattleTheme();
    void startMusic();
    bool handleBattleStateChange(const BattleStateChangeEvent& e);
    bool handleLoadedPlayerModel(const LoadedPlayerModelEvent& e);

    std::vector<brindle::AudioSource*> _audioSources;
    /// The key each one-shot source was last started with.
    std::vector<std::string> _sourceKeys;
    brindle::AudioSource* _audioSourceMusic = nullptr;
    brindle::AudioSource* _audioSourceMusicRandomFon = nullptr;
    float _musicVolume = 0.0f;
    float _soundVolume = 0.2f;
    EMusicTranslate _currentMusicTranslate = EMusicTranslate::None;
    std::optional<std::string> _mainThemeToPlay;
    std::optional<std::string> _fonThemeToPlay;
    float _soundSettingValue = 1.0f;
    float _musicSettingValue = 1.0f;
    std::map<std::string, std::shared_ptr<brindle::AudioClip>> _soundCache;
    std::map<std::string, std::shared_ptr<brindle::AudioClip>> _musicCache;
    EMusicSetup _currentSetup = EMusicSetup::Loading;
    float _fonMusicTimer = 0.0f;
    EventService* _eventService = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptons;
    ITimeService* _timeService = nullptr;
    brindle::AudioSystem* _audioSystem = nullptr;
    brindle::Preferences* _preferences = nullptr;
    ClipLoader _loader;
    brindle::Random* _random = nullptr;
};

}  // namespace brindlemark
