/*
 * Lists the player's spells as cards and handles taps on them, with the spell's kind as the key
 * throughout. In browsing mode a tap opens the spell's info with its record. With _quickAssign
 * set, the tap closes the selector and returns the spell, provided it is in no slot and not used
 * up.
 */
#include "ui/roster/magic_roster_tab_behaviour.hpp"

#include "engine/scene/game_object.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/util/event_id_helper.hpp"
#include "ui/roster/spell_roster_card_behaviour.hpp"
#include "ui/tower_menu/spell_info_behaviour.hpp"
#include "ui/tower_menu/spell_selector_result.hpp"
#include "ui/tower_menu/tower_menu_spell_info_params.hpp"

namespace brindlemark {

std::vector<std::string> MagicRosterTabBehaviour::items() const {
    std::vector<std::string> kinds;
    for (const SpellPersistentModel& record : _gameModelService->PlayerModel.Spells) kinds.push_back(record.Kind);
    return kinds;
}

void MagicRosterTabBehaviour::fillCard(brindle::GameObject& object, const std::string* kind) {
    auto* card = object.GetComponent<SpellRosterCardBehaviour>();
    if (!card) return;
    card->Mode = _quickAssign ? RosterMode::PurpleRoster : RosterMode::BlueRoster;
    // A null kind stands for an empty cell, which gets no model and, after the return below, no
    // tag or touch from here.
    card->SetModel(kind ? _gameModelService->GetSpell(*kind) : std::nullopt);
    card->refreshUpgradeIcon();
    if (!kind) return;
    card->Tag = EventIdHelper::WrapId(SPELL_ROSTER_KEY, *kind);
    card->SetTouchEnabled(true);
}

void MagicRosterTabBehaviour::handleTap(const std::string& kind) {
    const std::optional<SpellModel> model = _gameModelService->GetSpell(kind);
    // A kind with no model is ignored in both modes.
    if (!model) return;
    const PlayerModel& player = _gameModelService->PlayerModel;
    if (!_quickAssign) {
        std::optional<SpellPersistentModel> record;
        for (const SpellPersistentModel& r : player.Spells) {
            if (r.Kind == kind) {
                record = r;
                break;
            }
        }
        _uiService->AddToBackstack(SpellInfoBehaviour::KEY, TowerMenuSpellInfoParams(*model, record, true));
        return;
    }
    for (const auto& [slot, assigned] : player.AssignedSpells) {
        // A spell already in a slot, whichever it is, cannot be chosen a second time.
        if (assigned == kind) return;
    }
    for (const SpellPersistentModel& record : player.Spells) {
        // A record with a count of 0 blocks the choice, while a count of 1 lets it through. Both
        // checks must pass before the pop, which hands over the result.
        if (record.Kind == kind && record.Count <= 0) return;
    }
    _uiService->PopBackstack(SpellSelectorResult(*model));
}

}  // namespace brindlemark
