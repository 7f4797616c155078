/*
 * Plays effects and music through a sound manager on a silent audio backend and checks clips,
 * volumes and fades frame by frame. The fixture supplies clips of known length from a map, counts
 * each lookup, and gives the manager a fake clock and a seeded random source. A test calls make
 * first, then sends keys, setups or events, and moves time on with frame or run before it looks at
 * the sources. Expected moments follow from the clip lengths set in the fixture, so a changed
 * length shifts them.
 */
#include "foundation/sound/sound_manager.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/silent_audio_backend.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/loaded_player_model_event.hpp"
#include "tests/support/fake_time_service.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

using brindle::AudioClip;
using brindle::AudioSource;

class SoundManagerTest : public ::testing::Test {
protected:
    // Lengths matter to the timings below: effects and the ballad last 2 s, the battle themes 10
    // s, and the night ambience 30 s, longer than any test that waits on it.
    SoundManagerTest() {
        for (const char* name : {"NextWave", "Flag", "Upgrade", "bow_1", "bow_2", "bow_3", "bow_4", "hurt_1", "hurt_2",
                                 "hurt_3", "Button_3", "Button_4", "Button_Click_1", "Button_Click_2"})
            addClip(std::string("Sound/") + name, 2.0);
        addClip("Sound/Ambient_Night", 30.0);
        addClip("Sound/Music_Ballad", 2.0);
        addClip("Sound/Music/Music_Acoustic Adventure", 10.0);
        addClip("Sound/Music/Music_Tavern", 10.0);
        scene.AddSystem(audio);
    }

    void addClip(const std::string& resource, double length) {
        // The map key is the full resource path, while the clip's name is the part after the last
        // slash: "Sound/Music/Music_Tavern" is named "Music_Tavern".
        clips[resource] = std::make_shared<AudioClip>(resource.substr(resource.rfind('/') + 1), length);
    }

    // The scene owns the component and the fixture keeps only a pointer to the latest one, so a
    // second call redirects playing() to the new manager.
    SoundManager& make(bool withAudio = true) {
        manager = &scene.CreateGameObject("SoundManager").AddComponent<SoundManager>();
        manager->Inject(
            events, time, withAudio ? &audio : nullptr,
            [this](std::string_view name) {
                // Counted before the search, so failed lookups show up as well and a test can tell
                // whether a miss is remembered.
                ++loads[std::string(name)];
                const auto it = clips.find(std::string(name));
                return it == clips.end() ? nullptr : it->second;
            },
            random);
        frame(0.0f);  // the first frame makes the sources
        return *manager;
    }

    void frame(float dt) {
        // The clock must be set before the tick, since the manager reads its frame time during it.
        time.SetFrame(dt);
        scene.Tick(dt);
    }
    void run(float dt, float seconds) {
        // Adding 0.5 rounds to the nearest frame count; without it a quotient such as 0.9 / 0.1
        // that lands just under 9 would lose a frame.
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) frame(dt);
    }

    // Names of the clips the one-shot sources are playing.
    std::vector<std::string> playing() const {
        std::vector<std::string> names;
        for (const AudioSource* source : manager->AudioSources())
            if (source->IsPlaying()) names.push_back(source->ClipName());
        return names;
    }

    brindle::Scene scene;
    brindle::SilentAudioBackend backend;
    brindle::AudioSystem audio{backend};
    EventService events;
    FakeTimeService time;
    // The fixed seed makes the random variants, themes and pauses repeat from run to run.
    brindle::Random random{7};
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    std::map<std::string, int> loads;
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, TenSourcesTakeTenSoundsAndTheEleventhIsDropped) {
    SoundManager& sounds = make();
    ASSERT_EQ(sounds.AudioSources().size(), 10u);
    ASSERT_NE(sounds.MusicSource(), nullptr);
    EXPECT_TRUE(sounds.MusicSource()->Loop());

    // Ten different keys, because a repeated key within the deduplication window would not take a
    // source of its own. Sources are filled in order, so playing() can be compared with this list
    // directly.
    const std::vector<std::string> keys = {"NextWave", "Flag",  "Upgrade", "bow_1",          "bow_2",
                                           "bow_3",    "bow_4", "hurt_1",  "Button_Click_1", "Button_3"};
    for (const std::string& key : keys) sounds.SoundPlayByType(key);
    sounds.SoundPlayByType("Button_4");
    EXPECT_EQ(playing(), keys);
    for (const AudioSource* source : sounds.AudioSources()) EXPECT_FLOAT_EQ(source->Volume(), 0.2f);
}

TEST_F(SoundManagerTest, TheSameKeyStartsOnceWithinTheDeduplicationWindow) {
    struct Case {
        float gap;
        // The window ends somewhere between 0.2 s and 0.4 s. Both gaps are far shorter than the 2
        // s clip, so a first play is still running when the sources are counted.
        std::size_t plays;
    } cases[] = {{0.0f, 1}, {0.2f, 1}, {0.4f, 2}};
    for (const Case& c : cases) {
        SoundManager& sounds = make();
        sounds.SoundPlayByType("NextWave");
        if (c.gap > 0.0f) run(0.1f, c.gap);
        sounds.SoundPlayByType("NextWave");
        EXPECT_EQ(playing().size(), c.plays) << "gap " << c.gap;
        manager->GetGameObject().Destroy();
        // Clears out the destroyed manager before the next case makes its own.
        scene.FlushDestroyed();
    }
}

TEST_F(SoundManagerTest, EmptyAndMissingKeysPlayNothingNotTheLastClip) {
    brindle::LogCapture log;
    SoundManager& sounds = make();
    sounds.SoundPlayByType("Flag");
    run(0.5f, 2.5f);  // Flag ends; its source keeps the clip
    ASSERT_TRUE(playing().empty());

    sounds.SoundPlayByType("");
    sounds.SoundPlayByType("NoSuchSound");
    sounds.SoundPlayByType("NoSuchSound");
    EXPECT_TRUE(playing().empty());
    EXPECT_EQ(loads["Sound/NoSuchSound"], 1);  // a missing clip is looked up once
    EXPECT_EQ(loads["Sound/Flag"], 1);
    EXPECT_FALSE(log.Contains(brindle::LogLevel::Error, ""));
}

TEST_F(SoundManagerTest, RandomVariantsFavourTheInnerOnes) {
    struct Case {
        const char* key;
        // These are the odds of rounding an even draw from 1 to 4: the ends get half a unit out of
        // 3, or 1/6, and the inner ones a whole unit, or 1/3. From 1 to 3 it is 0.5 / 2 = 1/4 at
        // the ends and 1/2 in the middle.
        std::map<std::string, double> odds;
    } cases[] = {
        {"Random_Bow", {{"bow_1", 1.0 / 6}, {"bow_2", 1.0 / 3}, {"bow_3", 1.0 / 3}, {"bow_4", 1.0 / 6}}},
        {"Random_Hurt", {{"hurt_1", 0.25}, {"hurt_2", 0.5}, {"hurt_3", 0.25}}},
    };
    SoundManager& sounds = make();
    constexpr int DRAWS = 12000;
    for (const Case& c : cases) {
        std::map<std::string, int> counts;
        for (int i = 0; i < DRAWS; ++i) {
            sounds.SoundPlayByType(c.key);
            for (const std::string& name : playing()) ++counts[name];
            // Frees the sources so that the next draw is counted alone. No frame passes between
            // draws, yet each must play.
            sounds.StopAll();
        }
        int total = 0;
        for (const auto& [name, odds] : c.odds) {
            // With 12000 draws the standard deviation of a share is at most about 0.0046, so 0.015
            // leaves more than three of them.
            EXPECT_NEAR(counts[name] / double(DRAWS), odds, 0.015) << name;
            total += counts[name];
        }
        // Only listed names are summed, so a silent draw or an unlisted clip would leave the total
        // short.
        EXPECT_EQ(total, DRAWS) << c.key;
    }
}

TEST_F(SoundManagerTest, TownMusicFadesInAfterTheLoadAndTheBackgroundPieceComesBack) {
    SoundManager& sounds = make();
    // An event that carries a text leaves the setup at Loading; only the one with nullopt moves on
    // to Town.
    events.SendMessage(LoadedPlayerModelEvent(std::string("offline")));
    EXPECT_EQ(sounds.CurrentSetup(), EMusicSetup::Loading);

    events.SendMessage(LoadedPlayerModelEvent(std::nullopt));
    EXPECT_EQ(sounds.CurrentSetup(), EMusicSetup::Town);
    frame(0.1f);  // silent already: the fade-out ends at once
    EXPECT_EQ(sounds.MusicSource()->ClipName(), "Ambient_Night");
    EXPECT_TRUE(sounds.MusicSource()->IsPlaying());
    EXPECT_TRUE(sounds.MusicSource()->Loop());
    EXPECT_EQ(sounds.BackgroundSource()->ClipName(), "Music_Ballad");
    EXPECT_FALSE(sounds.BackgroundSource()->Loop());
    EXPECT_EQ(sounds.CurrentMusicTranslate(), EMusicTranslate::Up);

    // Volume is still below its 0.2 target after 0.9 s more and must have reached it, with the
    // fade over, after another 0.2 s.
    run(0.1f, 0.9f);
    EXPECT_LT(sounds.MusicVolume(), 0.2f);
    run(0.1f, 0.2f);
    EXPECT_FLOAT_EQ(sounds.MusicVolume(), 0.2f);
    EXPECT_EQ(sounds.CurrentMusicTranslate(), EMusicTranslate::None);
    EXPECT_FLOAT_EQ(sounds.MusicSource()->Volume(), 0.2f);

    // The 2 s piece has ended; it comes back after a pause of 3 to 11 s, less the last second.
    run(0.1f, 1.0f);
    ASSERT_FALSE(sounds.BackgroundSource()->IsPlaying());
    run(0.1f, 1.8f);
    EXPECT_FALSE(sounds.BackgroundSource()->IsPlaying());
    bool again = false;
    // 40 frames, or 4 s, have passed since the setup changed. The latest return is near 2 + 11 - 1
    // = 12 s, and 90 more frames reach 13 s, so the loop outlasts the longest pause.
    for (int i = 0; i < 90 && !again; ++i) {
        frame(0.1f);
        again = sounds.BackgroundSource()->IsPlaying();
    }
    EXPECT_TRUE(again);
}

TEST_F(SoundManagerTest, BattleFadesOverOneSecondEachWayAndRenewsItsThemeBeforeTheEnd) {
    SoundManager& sounds = make();
    events.SendMessage(LoadedPlayerModelEvent(std::nullopt));
    run(0.1f, 1.5f);
    ASSERT_FLOAT_EQ(sounds.MusicVolume(), 0.2f);

    events.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
    run(0.1f, 0.9f);
    EXPECT_EQ(sounds.MusicSource()->ClipName(), "Ambient_Night");
    // The old theme keeps playing while it fades: 0.2 falls to nothing over 1 s, so after 0.9 s a
    // tenth is left, 0.02. The clip changes only once it is silent.
    EXPECT_NEAR(sounds.MusicVolume(), 0.02f, 1e-4f);
    run(0.1f, 0.2f);
    const std::string theme = sounds.MusicSource()->ClipName();
    EXPECT_TRUE(theme == "Music_Acoustic Adventure" || theme == "Music_Tavern") << theme;
    EXPECT_EQ(sounds.BackgroundSource()->Clip(), nullptr);
    EXPECT_EQ(sounds.CurrentMusicTranslate(), EMusicTranslate::Up);

    // 3 s before the 10 s theme ends it fades into a new battle theme.
    run(0.1f, 6.5f);
    EXPECT_EQ(sounds.CurrentMusicTranslate(), EMusicTranslate::None);
    run(0.1f, 0.6f);
    EXPECT_EQ(sounds.CurrentMusicTranslate(), EMusicTranslate::Down);

    // Any end of the battle brings the town back.
    events.SendMessage(BattleStateChangeEvent(EBattleState::Won, {}));
    run(0.1f, 1.2f);
    EXPECT_EQ(sounds.MusicSource()->ClipName(), "Ambient_Night");
    EXPECT_EQ(sounds.BackgroundSource()->ClipName(), "Music_Ballad");
}

TEST_F(SoundManagerTest, BothBattleThemesAreChosen) {
    SoundManager& sounds = make();
    std::map<std::string, int> themes;
    for (int i = 0; i < 40; ++i) {
        sounds.SetMusicSetup(EMusicSetup::Battle);
        // Asking for the same setup again must still pick a theme anew, and 1.2 s covers the
        // fade-out of up to 1 s before the clip changes.
        run(0.1f, 1.2f);
        ++themes[sounds.MusicSource()->ClipName()];
    }
    EXPECT_GT(themes["Music_Acoustic Adventure"], 5);
    EXPECT_GT(themes["Music_Tavern"], 5);
}

TEST_F(SoundManagerTest, SettingsScaleTheVolumesAndAZeroMusicSettingStaysSilentThroughFades) {
    SoundManager& sounds = make();
    sounds.SetSoundSettingValue(0.5f);
    for (const AudioSource* source : sounds.AudioSources()) EXPECT_FLOAT_EQ(source->Volume(), 0.1f);

    sounds.SetMusicSetup(EMusicSetup::Town);
    run(0.1f, 0.5f);
    // Set in the middle of the fade-in. Each later fade step has to scale by the setting, or the
    // sources would become audible again.
    sounds.SetMusicSettingValue(0.0f);
    EXPECT_FLOAT_EQ(sounds.MusicSource()->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(sounds.BackgroundSource()->Volume(), 0.0f);
    for (int i = 0; i < 30; ++i) {
        frame(0.1f);
        EXPECT_FLOAT_EQ(sounds.MusicSource()->Volume(), 0.0f);
    }
    EXPECT_EQ(sounds.GetSettingsValues(), (std::array<float, 2>{0.5f, 0.0f}));
}

TEST_F(SoundManagerTest, KeptSettingsAreTakenAtTheStartAndHeldBetweenSilenceAndFullVolume) {
    brindle::Preferences kept;
    kept.SetFloat(SoundManager::SOUND_SETTING_KEY, 0.25f);
    kept.SetFloat(SoundManager::MUSIC_SETTING_KEY, 4.0f);
    SoundManager& sounds = make();
    sounds.UsePreferences(&kept);
    // The kept 4.0 is held to 1.0. The sound setting scales the base volume: 0.25 * 0.2 = 0.05.
    EXPECT_EQ(sounds.GetSettingsValues(), (std::array<float, 2>{0.25f, 1.0f}));
    for (const AudioSource* source : sounds.AudioSources()) EXPECT_FLOAT_EQ(source->Volume(), 0.05f);

    sounds.SetSoundSettingValue(-1.0f);
    sounds.SetMusicSettingValue(0.5f);
    // The fallback of 9 lies outside the settings' range, so a value that was never stored can't
    // pass for a stored one.
    EXPECT_EQ(kept.GetFloat(SoundManager::SOUND_SETTING_KEY, 9.0f), 0.0f);
    EXPECT_EQ(kept.GetFloat(SoundManager::MUSIC_SETTING_KEY, 9.0f), 0.5f);

    // Nothing kept yet: the settings stay at full volume.
    brindle::Preferences empty;
    // Detaches the first manager, which stays in the scene beside the new one.
    sounds.UsePreferences(nullptr);
    SoundManager& fresh = make();
    fresh.UsePreferences(&empty);
    EXPECT_EQ(fresh.GetSettingsValues(), (std::array<float, 2>{1.0f, 1.0f}));
}

TEST_F(SoundManagerTest, StoppedGameTimeHoldsTheFade) {
    SoundManager& sounds = make();
    sounds.SetMusicSetup(EMusicSetup::Town);
    run(0.1f, 0.5f);
    const float volume = sounds.MusicVolume();
    time.SetActive(false);
    // Frames go on for a full second, enough to finish the fade if it ran on real time.
    run(0.1f, 1.0f);
    EXPECT_FLOAT_EQ(sounds.MusicVolume(), volume);
}

TEST_F(SoundManagerTest, AMissingThemeIsLoggedAndPlaysNothing) {
    brindle::LogCapture log;
    clips.erase("Sound/Ambient_Night");
    SoundManager& sounds = make();
    sounds.SetMusicSetup(EMusicSetup::Town);
    frame(0.1f);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Debug, "Music not found Ambient_Night"));
    EXPECT_EQ(sounds.MusicSource()->Clip(), nullptr);
    EXPECT_FALSE(sounds.MusicSource()->IsPlaying());
    // Only the theme is missing; the town's background piece is found and plays on its own.
    EXPECT_TRUE(sounds.BackgroundSource()->IsPlaying());
}

TEST_F(SoundManagerTest, WithoutAnAudioSystemEverythingIsSilentAndNothingFails) {
    brindle::LogCapture log;
    SoundManager& sounds = make(false);
    sounds.SoundPlayByType("NextWave");
    sounds.SetMusicSetup(EMusicSetup::Battle);
    run(0.1f, 2.0f);
    EXPECT_TRUE(playing().empty());
    // The sources exist even without an audio system, so callers can still read them.
    EXPECT_FALSE(sounds.MusicSource()->IsPlaying());
    EXPECT_FALSE(log.Contains(brindle::LogLevel::Error, ""));
    EXPECT_FALSE(log.Contains(brindle::LogLevel::Warning, ""));
}

}  // namespace
}  // namespace brindlemark
