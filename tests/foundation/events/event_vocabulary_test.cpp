// Constructors of the message classes fill the members the way receivers rely on.
#include "engine/scene/scene.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/camera_moved_event.hpp"
#include "foundation/events/cast_impact_event.hpp"
#include "foundation/events/character_damage_animation_event.hpp"
#include "foundation/events/character_damage_inflicted_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/character_state_finished_event.hpp"
#include "foundation/events/character_takes_damage_event.hpp"
#include "foundation/events/created_tower_event.hpp"
#include "foundation/events/defence_zone_attack_sector_event.hpp"
#include "foundation/events/defence_zone_state_changed_event.hpp"
#include "foundation/events/defender_upgraded_event.hpp"
#include "foundation/events/defenders_persistents_changed_event.hpp"
#include "foundation/events/dumb_hint_event.hpp"
#include "foundation/events/entity_purchased_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/impact_state_change_event.hpp"
#include "foundation/events/in_battle_select_event.hpp"
#include "foundation/events/loaded_player_model_event.hpp"
#include "foundation/events/object_touched_event.hpp"
#include "foundation/events/progressbar_recharge_state_event.hpp"
#include "foundation/events/quest_notifications_update.hpp"
#include "foundation/events/quest_update_event.hpp"
#include "foundation/events/sector_become_empty_event.hpp"
#include "foundation/events/server_answer_event.hpp"
#include "foundation/events/shot_event.hpp"
#include "foundation/events/spell_assignment_changed_event.hpp"
#include "foundation/events/spell_search_target_event.hpp"
#include "foundation/events/spell_upgraded_event.hpp"
#include "foundation/events/spells_persistents_updated_event.hpp"
#include "foundation/events/squad_changed_sector_event.hpp"
#include "foundation/events/squad_destroyed_event.hpp"
#include "foundation/events/squad_finished_target_event.hpp"
#include "foundation/events/squad_stopped_event.hpp"
#include "foundation/events/start_wave_event.hpp"
#include "foundation/events/tactical_pause_event.hpp"
#include "foundation/events/tactical_pause_spell_target_event.hpp"
#include "foundation/events/tower_destroy_event.hpp"
#include "foundation/events/tower_health_changed_event.hpp"
#include "foundation/events/tower_sprite_change_event.hpp"
#include "foundation/events/tower_takes_damage_event.hpp"
#include "foundation/events/tower_upgraded_event.hpp"
#include "foundation/events/tower_zone_model_changed_event.hpp"
#include "foundation/events/tutorial_button_event.hpp"
#include "foundation/events/tutorial_status_event.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/events/ui_active_flag_button_changed_event.hpp"
#include "foundation/events/ui_active_tab_changed_event.hpp"
#include "foundation/events/ui_button_pressed_event.hpp"
#include "foundation/events/ui_buy_item_event.hpp"
#include "foundation/events/ui_drag_started_event.hpp"
#include "foundation/events/ui_end_battle_event.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/events/ui_menu_closed_event.hpp"
#include "foundation/events/ui_menu_opened_event.hpp"
#include "foundation/events/ui_mobile_back_event.hpp"
#include "foundation/events/ui_pop_backstack.hpp"
#include "foundation/events/user_login_event.hpp"
#include "foundation/events/visited_entity_event.hpp"
#include "foundation/events/wave_destroyed_event.hpp"
#include "foundation/events/weapon_assigned_event.hpp"
#include "foundation/events/weapon_cooldown_tick_event.hpp"
#include "foundation/events/weapon_upgraded_event.hpp"

#include <gtest/gtest.h>

#include <string>

namespace brindlemark {
namespace {

// Each block builds one message with some members left out or passed as nullopt and pins what a
// receiver then reads: zero for plain numbers, an empty string for text, and an empty optional
// where a missing value has to be told apart from a real one.
TEST(EventVocabularyTest, ConstructorsLeaveUngivenMembersEmpty) {
    // The two-argument form leaves HealingValue at 0, so a receiver can read it without knowing
    // which constructor made the message.
    const TowerHealthChangedEvent damaged(40, 100);
    EXPECT_EQ(damaged.HealingValue, 0);
    const TowerHealthChangedEvent healed(60, 100, 20);
    EXPECT_EQ(healed.Health, 60);
    EXPECT_EQ(healed.MaxHealth, 100);
    EXPECT_EQ(healed.HealingValue, 20);

    // The type of the second argument picks the constructor: a WeaponModel fills one optional and
    // an ImpactModel fills the other. Exactly one of the two is set in each message here, and
    // receivers can branch on which one holds a value.
    WeaponModel weapon;
    weapon.Kind = "bow";
    const CharacterDamageInflictedEvent byWeapon(nullptr, weapon);
    // This has to be an ASSERT, because the next line dereferences the optional, which is
    // undefined behaviour when it is empty.
    ASSERT_TRUE(byWeapon.WeaponModel.has_value());
    EXPECT_EQ(byWeapon.WeaponModel->Kind, "bow");
    EXPECT_FALSE(byWeapon.ImpactModel.has_value());
    const CharacterDamageInflictedEvent byImpact(nullptr, ImpactModel{});
    EXPECT_FALSE(byImpact.WeaponModel.has_value());
    EXPECT_TRUE(byImpact.ImpactModel.has_value());

    // Only gold is given. Food and Scrolls stay empty instead of becoming 0, so a message that
    // says nothing about food cannot be mistaken for one that says the food has run out.
    const UIMainResourcesChangeEvent gold(120, std::nullopt, std::nullopt);
    EXPECT_EQ(gold.Gold, 120);
    EXPECT_FALSE(gold.Food.has_value());
    EXPECT_FALSE(gold.Scrolls.has_value());

    // No timing values are passed here, so all three floats must be exactly 0.0f. Exact comparison
    // is fine because nothing is computed.
    const ProgressbarRechargeStateEvent paused(ERechargeState::Pause, nullptr);
    EXPECT_EQ(paused.StartTimer, 0.0f);
    EXPECT_EQ(paused.Time, 0.0f);
    EXPECT_EQ(paused.Speed, 0.0f);

    // The argument after the status selects the overload. A string sets TownButton and leaves
    // StageNum at 0 and Skip at false, while a stage number with a flag, as in the second message,
    // leaves TownButton empty.
    const TutorialStatusEvent town(ETutorialStatus::ShowTownButton, std::string("Shop"));
    EXPECT_EQ(town.StageNum, 0);
    EXPECT_FALSE(town.Skip);
    EXPECT_EQ(town.TownButton, "Shop");
    const TutorialStatusEvent stage(ETutorialStatus::NextStage, 3, true);
    EXPECT_EQ(stage.TownButton, "");

    // An empty optional means that no error is carried, so receivers test has_value() before
    // reading Error.
    const LoadedPlayerModelEvent loaded(std::nullopt);
    EXPECT_FALSE(loaded.Error.has_value());
}

TEST(EventVocabularyTest, ButtonPressTakesTagObjectThenData) {
    brindle::Scene scene;
    brindle::GameObject& button = scene.CreateGameObject("Button");
    const UiButtonPressedEvent pressed("card|7", &button, 42);
    EXPECT_EQ(pressed.Tag, "card|7");
    // The comparison is by address, so the message must refer to the very object that was passed
    // in and not to a copy of it.
    EXPECT_EQ(pressed.ButtonObject.Get(), &button);
    // A by-value any_cast throws std::bad_any_cast unless the stored type is exactly int, so this
    // line checks the type of the payload as well as its value.
    EXPECT_EQ(std::any_cast<int>(pressed.Data), 42);
}

// The two value-type messages reach each handler as a copy of what was sent.
TEST(EventVocabularyTest, ValueTypeMessagesAreCopiedPerHandler) {
    // These checks run at compile time, so a message type that gains or loses its value-type mark
    // breaks the build instead of failing at run time.
    static_assert(ValueTypeEvent<WeaponCooldownTickEvent> && ValueTypeEvent<ImpactStateChangeEvent>);
    static_assert(!ValueTypeEvent<TowerHealthChangedEvent>);
    EventService bus;
    std::string seen;
    // Two identical handlers are needed to show the copying: each records the percentage and then
    // overwrites it. If they shared one message, the second would read 0 and the trace would be
    // "25 0 " instead of "25 25 ".
    for (int i = 0; i < 2; ++i)
        bus.Subscribe<WeaponCooldownTickEvent>([&](WeaponCooldownTickEvent& e) {
            // 0.25f is exact in binary, so the product is exactly 25 and the cast drops nothing. A
            // fraction that is not exact could be cut to the integer below.
            seen += std::to_string(static_cast<int>(e.Percent * 100)) + " ";
            e.Percent = 0.0f;
            return true;
        });
    bus.SendMessage(WeaponCooldownTickEvent(EZoneType::Bow, 0.25f));
    EXPECT_EQ(seen, "25 25 ");
}

}  // namespace
}  // namespace brindlemark
