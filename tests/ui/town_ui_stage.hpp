/*
 * Runs real town screens in a headless scene, from loaded data to pointer input. The offline
 * backend supplies balance and player, while the defenders manager is given the fake backend, so
 * what it saves ends up in a list tests can inspect. A test opens a screen, finds its live
 * widgets, taps or drags at their positions, and then reads the model, the texts or the saved
 * list. Time moves only through the frame helper, which the open, tap and drag helpers call
 * themselves.
 */
#pragma once

#include "engine/anim/anim_types.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/factories/external_template_factory.hpp"
#include "foundation/factories/sprite_cache.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/time_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "progression/backend/offline_backend_client.hpp"
#include "progression/defenders_manager.hpp"
#include "progression/magic_manager.hpp"
#include "tests/support/fake_backend_client.hpp"
#include "tests/support/stage.hpp"
#include "ui/ui_types.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace brindlemark::testing {

/// The town's screens on the game's templates with the built-in player (a Bow floor with two defenders, a Rifle
/// floor with one, three places, one spell place holding "roots"), driven by pointer input in screen pixels. The
/// backend writes down every assignment it is sent.
class TownUiStage : public ::testing::Test {
protected:
    TownUiStage()
        : stage(Stage::WithGameAssets([](brindle::TypeRegistry& r) {
              brindle::registerAnimTypes(r);
              registerUiTypes(r);
          })),
          ui(stage->Scene),
          texts(stage->Assets()),
          offline(texts),
          time(stage->Scene.GetTime()),
          models(balance),
          magic(stage->Events, models),
          templates(stage->Services()) {
        // Both loads answer through callbacks holding an optional result; without one, the balance
        // or the player model is left as it was constructed.
        offline.LoadBalanceData([this](const BackendError&, std::optional<BalanceData> data) {
            if (data) balance.Init(std::move(*data));
        });
        offline.LoadPlayerModel([this](const BackendError&, std::optional<LoadPlayerModelResult> result) {
            if (result) models.PlayerModel = std::move(result->PlayerModel);
        });
        // Stores a copy of the model before answering with no error, so the entry is already in
        // the list when the caller's callback runs.
        backend.OnSaveAssignments = [this](const PlayerModel& model, const IBackendClient::Callback<>& answer) {
            saved.push_back(model);
            answer(std::nullopt);
        };
        localization.LoadLocalization("ru");
        // Wired by hand with the fake backend, not the offline one that loaded the player, so that
        // assignments reach the recorder above.
        defenders.Inject(stage->Events, models, time, &backend, balance);
        brindle::GameObject& canvasObject = stage->Scene.CreateGameObject("Canvas");
        canvasObject.AddComponent<brindle::Canvas>();
        factory = std::make_unique<UiFactory>(stage->Services(), &canvasObject);
        screens = std::make_unique<UiService>(stage->Events, time, *factory);
        // The height must agree with the 1080 used to flip pointer coordinates in send().
        ui.SetScreenSize(1920, 1080);
        registerUiMethods(ui.Methods());
        brindle::Container& c = stage->Container;
        c.BindInstance(models);
        c.BindInstance(defenders);
        c.BindInstance(magic);
        c.BindInstance(*screens);
        c.BindInstance(*factory);
        c.BindInstance(templates);
        c.BindInstance(sprites);
        c.BindInstance(localization);
        c.BindInstance<IBackendClient>(backend);
        c.BindInstance(ui);
        c.BindInstance(ui.Events());
        c.BindInstance(ui.Methods());
        c.Build();
    }

    /// Opens a screen and lets it build itself.
    brindle::GameObject* open(const char* key, std::any parameter = {}) {
        brindle::GameObject* screen = screens->AddToBackstack(key, std::move(parameter));
        frames(3);
        return screen;
    }
    // Each round advances the scene by 0.02 s and then lays out again, so positions read
    // afterwards include what the tick changed. Three frames are 0.06 s and thirty are 0.6 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            stage->Scene.Tick(0.02f);
            ui.UpdateLayout();
        }
    }
    // Element positions grow upwards but pointer input grows downwards, so y is flipped: a point
    // at y 1000 is sent as 80.
    void send(brindle::PointerInput::Phase phase, brindle::Vector2 at) {
        ui.Events().Process({phase, 0, at.x, 1080 - at.y});
    }
    // Position of a component's object in the form send() expects, so the result can go straight
    // to tap() or drag().
    template <class C>
    static brindle::Vector2 at(const C* component) {
        return component->GetTransform().Position().XY();
    }
    // A frame runs between press and release so that they fall in different frames, and three more
    // let the reaction settle.
    void tap(brindle::Vector2 point) {
        send(brindle::PointerInput::Phase::Down, point);
        frames(1);
        send(brindle::PointerInput::Phase::Up, point);
        frames(3);
    }
    // Moves in four equal steps with a frame after each: from x 100 to 500 the pointer visits 200,
    // 300, 400 and 500. It then rests on the target for 0.6 s before the release, and another 0.6
    // s passes before the test goes on.
    void drag(brindle::Vector2 from, brindle::Vector2 to) {
        send(brindle::PointerInput::Phase::Down, from);
        frames(1);
        for (int i = 1; i <= 4; ++i) {
            send(brindle::PointerInput::Phase::Move, from + (to - from) * (i / 4.0f));
            frames(1);
        }
        frames(30);
        send(brindle::PointerInput::Phase::Up, to);
        frames(30);
    }
    /// The live children of an object that carry a C.
    template <class C>
    static std::vector<C*> live(const brindle::GameObject& parent) {
        // Looks at direct children only, in their order under the parent. Destroyed ones are
        // skipped because they can still be listed there.
        std::vector<C*> out;
        for (brindle::Transform* child : parent.GetTransform().Children()) {
            C* c = child->GetGameObject().GetComponent<C>();
            if (c && !child->GetGameObject().IsDestroyed()) out.push_back(c);
        }
        return out;
    }
    static std::string text(const brindle::Ref<brindle::Text>& ref) { return ref ? ref->Content : "(none)"; }
    // First floor of that type, as a reference into the current player model, so it must not be
    // kept across a replacement of that model or its floor list. A missing floor throws and
    // thereby fails the test.
    const TowerZoneModel& floor(EZoneType type) const {
        for (const TowerZoneModel& f : models.PlayerModel.TowerZones)
            if (f.ZoneType == type) return f;
        throw std::runtime_error("no floor");
    }

    // Must stay the first member: the interface system, texts, time, magic, templates and sprites
    // are all initialised from it, and it has to outlive them.
    std::unique_ptr<Stage> stage;
    brindle::UiSystem ui;
    brindle::TextResources texts;
    OfflineBackendClient offline;
    TimeService time;
    BalanceService balance;
    GameModelService models;
    MagicManager magic;
    DefendersManager defenders;
    ExternalTemplateFactory templates;
    SpriteCache sprites{stage->Assets()};
    LocalizationService localization{texts};
    FakeBackendClient backend;
    // Created in the constructor body, once the canvas exists. The service is declared after the
    // factory it uses, so it is destroyed first.
    std::unique_ptr<UiFactory> factory;
    std::unique_ptr<UiService> screens;
    std::vector<PlayerModel> saved;
};

}  // namespace brindlemark::testing
