/*
 * Lists the player's defenders as cards and decides what a tap on one does. Ids from items come
 * back through fillCard and handleTap, which look the model up by id each time. _quickAssign
 * switches the tab between browsing, where a tap opens the info screen, and choosing, where a tap
 * closes the selector with the defender as its result.
 */
#include "ui/roster/defenders_roster_tab_behaviour.hpp"

#include "engine/scene/game_object.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/util/event_id_helper.hpp"
#include "ui/roster/defender_roster_card_behaviour.hpp"
#include "ui/tower_menu/defender_info_behaviour.hpp"
#include "ui/tower_menu/defender_selector_result.hpp"
#include "ui/tower_menu/tower_menu_defender_info_params.hpp"

#include <algorithm>

namespace brindlemark {

std::vector<std::string> DefendersRosterTabBehaviour::items() const {
    std::vector<std::string> ids;
    for (const DefenderPersistentModel& record : _gameModelService->PlayerModel.Defenders) ids.push_back(record.Id);
    return ids;
}

void DefendersRosterTabBehaviour::fillCard(brindle::GameObject& object, const std::string* id) {
    auto* card = object.GetComponent<DefenderRosterCardBehaviour>();
    if (!card) return;
    // Set before SetModel, because that call already evaluates the upgrade mark, which depends on
    // the mode.
    card->Mode = _quickAssign ? RosterMode::PurpleRoster : RosterMode::BlueRoster;
    card->SetModel(id ? _gameModelService->GetDefender(*id) : std::nullopt);
    // SetModel leaves the mark alone on an empty cell, so this call is what hides it there.
    card->refreshUpgradeIcon();
    if (!id) return;
    // The tag carries the id under this tab's key; empty cells return above and get neither a tag
    // nor touch from here.
    card->Tag = EventIdHelper::WrapId(DEFENDER_ROSTER_KEY, *id);
    card->SetTouchEnabled(true);
}

void DefendersRosterTabBehaviour::handleTap(const std::string& id) {
    const std::optional<DefenderModel> model = _gameModelService->GetDefender(id);
    if (!model) return;
    const PlayerModel& player = _gameModelService->PlayerModel;
    if (!_quickAssign) {
        std::optional<DefenderPersistentModel> record;
        for (const DefenderPersistentModel& r : player.Defenders) {
            if (r.Id == id) {
                record = r;
                break;
            }
        }
        // The record is passed as an optional and stays empty if the player has none with this id.
        _uiService->AddToBackstack(DefenderInfoBehaviour::KEY, TowerMenuDefenderInfoParams(*model, record));
        return;
    }
    const bool placed = std::any_of(player.TowerZones.begin(), player.TowerZones.end(), [&](const TowerZoneModel& f) {
        return std::find(f.AssignedDefenders.begin(), f.AssignedDefenders.end(), id) != f.AssignedDefenders.end();
    });
    // A defender on a floor or below full health, say 80 of 100, cannot be chosen: the tap is
    // ignored and the selector stays open.
    if (placed || model->Health.Value != model->Health.MaxValue) return;
    _uiService->PopBackstack(DefenderSelectorResult(*model));
    _eventService->SendMessage(TutorialTriggerEvent(ETutorialTrigger::TowerMenu));
}

}  // namespace brindlemark
