/*
 * Supplies the weapons tab with its list, its cards and its tap action. items() picks and sorts
 * the kinds, fillCard writes each kind into a card's tag, and a tap brings that kind back to
 * handleTap. Models are looked up by kind at each step, so only the strings travel between them.
 */
#include "ui/roster/weapons_roster_tab_behaviour.hpp"

#include "engine/scene/game_object.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/util/event_id_helper.hpp"
#include "ui/tower_menu/tower_menu_weapon_info_params.hpp"
#include "ui/tower_menu/weapon_card_behaviour.hpp"
#include "ui/tower_menu/weapon_info_behaviour.hpp"
#include "ui/tower_menu/weapon_selector_result.hpp"

#include <algorithm>

namespace brindlemark {

std::vector<std::string> WeaponsRosterTabBehaviour::items() const {
    const PlayerModel& player = _gameModelService->PlayerModel;
    std::vector<WeaponModel> listed;
    for (const WeaponPersistentModel& record : player.Weapons) {
        std::optional<WeaponModel> model = _gameModelService->GetWeapon(record.Kind);
        if (!model) continue;
        // A weapon is listed only if the player has at least one floor of its type. The selector's
        // floor filter comes on top of that, so both conditions have to hold.
        const bool floorOwned = std::any_of(player.TowerZones.begin(), player.TowerZones.end(),
                                            [&](const TowerZoneModel& f) { return f.ZoneType == model->ZoneType; });
        if (!floorOwned || (_zoneType && *_zoneType != model->ZoneType)) continue;
        listed.push_back(std::move(*model));
    }
    // Highest level first. The sort is stable, so equal levels keep the order of the player's
    // records: A, B, C at levels 2, 5, 2 become B, A, C.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const WeaponModel& a, const WeaponModel& b) { return a.PlayerLevel > b.PlayerLevel; });
    std::vector<std::string> kinds;
    for (const WeaponModel& model : listed) kinds.push_back(model.Kind);
    return kinds;
}

void WeaponsRosterTabBehaviour::fillCard(brindle::GameObject& object, const std::string* kind) {
    auto* card = object.GetComponent<WeaponCardBehaviour>();
    if (!card) return;
    card->SetModel(kind ? _gameModelService->GetWeapon(*kind) : std::nullopt);
    card->SetMode(_quickAssign ? WeaponCardMode::PurpleRoster : WeaponCardMode::BlueRoster);
    // An empty card gets its missing model and its mode, but no tag and no touch from here, so it
    // has no kind to send to handleTap.
    if (!kind) return;
    card->Tag = EventIdHelper::WrapId(WEAPON_ROSTER_KEY, *kind);
    card->SetTouchEnabled(true);
}

void WeaponsRosterTabBehaviour::handleTap(const std::string& kind) {
    const std::optional<WeaponModel> model = _gameModelService->GetWeapon(kind);
    if (!model) return;
    if (!_quickAssign) {
        // The record stays empty if the player has none of this kind; the info window is opened
        // with the model either way.
        std::optional<WeaponPersistentModel> record;
        for (const WeaponPersistentModel& r : _gameModelService->PlayerModel.Weapons) {
            if (r.Kind == kind) {
                record = r;
                break;
            }
        }
        _uiService->AddToBackstack(WeaponInfoBehaviour::KEY, TowerMenuWeaponInfoParams(*model, record));
        return;
    }
    // In selector mode the roster closes, and the chosen weapon's model goes back as its result.
    _uiService->PopBackstack(WeaponSelectorResult(*model));
}

}  // namespace brindlemark
