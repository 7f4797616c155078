#pragma once

#include "engine/anim/animator.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/image.hpp"
#include "foundation/events/loaded_player_model_event.hpp"
#include "tests/ui/town_ui_stage.hpp"
#include "ui/roster/roster_params.hpp"
#include "ui/town/reminders_behaviour.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace brindlemark::testing {

/// One row of the upgrade mark's table: where the card stands, whether the item can be upgraded and whether the
/// player has already looked at that upgrade.
struct UpgradeMarkCase {
    const char* name;
    bool browsing;
    bool possible;
    bool seen;
};

inline void PrintTo(const UpgradeMarkCase& c, std::ostream* out) { *out << c.name; }

/// The rosters of the town over the built-in player, with the balance and the town's reminders (loaded from the
/// device preferences set before load()), for the cards' upgrade marks.
class UpgradeMarkStage : public TownUiStage {
protected:
    UpgradeMarkStage() {
        stage->Container.BindInstance(preferences);
        stage->Container.BindInstance(balance);
        brindle::GameObject& object = stage->Scene.CreateUnderConstruction("Reminders", nullptr);
        reminders = &object.AddComponent<RemindersBehaviour>();
        stage->Scene.BringToLife(object);
        stage->Container.BindInstance(*reminders);
    }

    /// The player has looked at these kinds' upgrades (a JSON array), as a former session left them.
    void seen(const std::string& kinds) { preferences.SetString(RemindersBehaviour::VISITED_UPGRADES_KEY, kinds); }
    void load() { stage->Events.SendMessage(LoadedPlayerModelEvent(std::nullopt)); }
    /// Opens the roster on a tab: the browser, or the selector of a slot on a floor of that type.
    brindle::GameObject& roster(int tab, bool browsing, EZoneType floorType = EZoneType::Bow) {
        brindle::GameObject* screen = open("TowerMenu\\Roster", browsing ? RosterParams(false, tab, std::nullopt)
                                                                         : RosterParams(true, tab, floorType));
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    /// The live card of that tag under root, or nullptr.
    template <class Card>
    static Card* card(const brindle::GameObject& root, const std::string& tag) {
        for (brindle::Transform* child : root.GetTransform().Children()) {
            const brindle::GameObject& object = child->GetGameObject();
            if (object.IsDestroyed()) continue;
            Card* c = object.GetComponent<Card>();
            if (c && c->Tag == tag) return c;
            if (Card* below = card<Card>(object, tag)) return below;
        }
        return nullptr;
    }
    static bool shown(const brindle::Ref<brindle::Image>& mark) { return mark && mark->GetGameObject().ActiveSelf(); }
    /// Still and half transparent.
    static bool quiet(const brindle::Ref<brindle::Image>& mark) {
        const auto* animator = mark->GetGameObject().GetComponent<brindle::Animator>();
        return mark->Tint.a < 1.0f && animator && !animator->Enabled();
    }
    static bool lively(const brindle::Ref<brindle::Image>& mark) {
        const auto* animator = mark->GetGameObject().GetComponent<brindle::Animator>();
        return mark->Tint.a == 1.0f && animator && animator->Enabled();
    }
    /// Checks the card's mark against the row: shown only in the browser with an upgrade possible, quiet when seen.
    static void expectMark(const brindle::Ref<brindle::Image>& mark, const UpgradeMarkCase& c) {
        ASSERT_TRUE(mark) << "the card template has no upgrade mark";
        const bool expected = c.browsing && c.possible;
        EXPECT_EQ(shown(mark), expected);
        if (expected) {
            EXPECT_EQ(quiet(mark), c.seen);
            EXPECT_EQ(lively(mark), !c.seen);
        }
    }

    brindle::Preferences preferences;
    RemindersBehaviour* reminders = nullptr;
};

/// Every combination of the three conditions.
inline const UpgradeMarkCase UPGRADE_MARK_CASES[] = {
    {"BrowsingPossibleNew", true, true, false},    {"BrowsingPossibleSeen", true, true, true},
    {"BrowsingAtLastLevel", true, false, false},   {"BrowsingAtLastLevelSeen", true, false, true},
    {"SelectingPossibleNew", false, true, false},  {"SelectingPossibleSeen", false, true, true},
    {"SelectingAtLastLevel", false, false, false}, {"SelectingAtLastLevelSeen", false, false, true},
};

}  // namespace brindlemark::testing
