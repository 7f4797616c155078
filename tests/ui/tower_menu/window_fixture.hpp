/*
 * Base fixture that wires the game's services by hand around a stage with the real assets and lets
 * a test open a window as the game does. The constructor loads balance and texts, injects the
 * managers, binds everything into the stage's container and builds it; windows are opened after
 * that. A test then calls open and uses the small helpers to read widgets or press buttons. Much
 * of the state is shared by reference, so the order in which the members are declared matters.
 */
#pragma once

#include "engine/render/sprite_library.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_method_registry.hpp"
#include "foundation/balance/balance_data_reader.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/factories/sprite_cache.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/time_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "progression/defenders_manager.hpp"
#include "progression/shop_manager.hpp"
#include "progression/spells/spell_manager.hpp"
#include "progression/weapons_manager.hpp"
#include "tests/support/fake_backend_client.hpp"
#include "tests/support/stage.hpp"
#include "ui/ui_types.hpp"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

namespace brindlemark::testing {

/// The info and upgrade windows and the shops from the game's own templates, balance and Russian texts, opened through
/// the screen stack, with the real managers over a backend that answers at once (as the offline client does).
class WindowFixture : public ::testing::Test {
protected:
    // The members are initialised in the order of their declaration, whatever the order of this
    // list; the two agree here, with the stage first because the sprites, the clock, the factory
    // and the event bus come from it.
    WindowFixture()
        : stage(Stage::WithGameAssets(registerUiTypes)),
          sprites(stage->Assets()),
          spriteCache(stage->Assets()),
          time(stage->Scene.GetTime()),
          factory(stage->Services()),
          screens(stage->Events, time, factory),
          localization(stage->Container.Resolve<brindle::TextResources>()),
          models(balance) {
        balance.Init(BalanceDataReader::FromResources(stage->Container.Resolve<brindle::TextResources>()));
        localization.LoadLocalization("ru");
        registerUiMethods(methods);
        // These two managers receive their services through Inject, while the shop and spell
        // managers get theirs from their member initialisers below.
        defenders.Inject(stage->Events, models, time, &backend, balance);
        weapons.Inject(stage->Events, models, &backend, balance);
        brindle::Container& c = stage->Container;
        c.BindInstance(sprites);
        c.BindInstance(spriteCache);
        c.BindInstance(methods);
        c.BindInstance(factory);
        c.BindInstance(screens);
        c.BindInstance(localization);
        c.BindInstance(balance);
        c.BindInstance(models);
        c.BindInstance(defenders);
        c.BindInstance(weapons);
        c.BindInstance(shop);
        // The spell manager and the clock are bound under their interfaces, so they are resolved
        // by ISpellManager and ITimeService.
        c.BindInstance<ISpellManager>(spells);
        c.BindInstance<ITimeService>(time);
        c.Build();
        // A low default; a derived fixture's constructor runs later and can raise it.
        models.PlayerModel.Properties.Level = 1;
    }

    /// Opens the screen and runs its first frame; the screen's component of type T.
    template <class T>
    T& open(const char* key, std::any parameter) {
        brindle::GameObject* window = screens.AddToBackstack(key, std::move(parameter));
        EXPECT_NE(window, nullptr) << key;
        stage->Scene.Tick(0.02f);
        // The component belongs to the window in the scene; the caller gets a reference and owns
        // nothing.
        return *window->GetComponent<T>();
    }
    static std::string textOf(const brindle::Ref<brindle::Text>& text) { return text.Get()->GetText(); }
    // Looks at the game object's active flag, whereas enabled below looks at the single component.
    // Windows hide things in both ways, so a test has to ask for the one that its widget uses.
    static bool shown(const brindle::Ref<brindle::GameObject>& object) { return object.Get()->ActiveSelf(); }
    template <class C>
    static bool shown(const brindle::Ref<C>& component) {
        return component.Get()->GetGameObject().ActiveSelf();
    }
    template <class C>
    static bool enabled(const brindle::Ref<C>& component) {
        return component.Get()->Enabled();
    }
    /// Presses the button at that path under the window, as a tap would.
    static void press(brindle::Component& window, const std::string& path) {
        // The path is relative to the window's own transform and has to match the object names
        // exactly, as in "Panel/CloseButton".
        brindle::Transform* t = window.GetTransform().Find(path);
        // A fatal check in a helper leaves only the helper: the press is skipped and the failure
        // recorded, but the calling test goes on.
        ASSERT_NE(t, nullptr) << path;
        t->GetGameObject().GetComponent<brindle::Button>()->Press();
    }

    // Declared first and so destroyed last: the members below hold references into it.
    std::unique_ptr<Stage> stage;
    brindle::SpriteLibrary sprites;
    SpriteCache spriteCache;
    brindle::UiMethodRegistry methods;
    TimeService time;
    UiFactory factory;
    UiService screens;
    LocalizationService localization;
    BalanceService balance;
    GameModelService models;
    FakeBackendClient backend;
    DefendersManager defenders;
    WeaponsManager weapons;
    // Takes references to the backend, the models and the balance, so it has to stay declared
    // after them.
    ShopManager shop{backend, models, stage->Events, balance};
    // spellServices runs while the fixture is still being constructed; the members whose addresses
    // it collects are all declared above this one.
    SpellManager spells{spellServices()};
    // Declared last of the shared members, so the subscriptions end first, while the bus and the
    // services still exist.
    SubscriptionHolder subscriptions{stage->Events};

private:
    // Hands out plain pointers to the fixture's members; they stay valid as long as the fixture
    // does.
    SpellManagerServices spellServices() {
        SpellManagerServices services;
        services.Events = &stage->Events;
        services.Models = &models;
        services.Backend = &backend;
        services.Time = &time;
        services.Balance = &balance;
        return services;
    }
};

}  // namespace brindlemark::testing
