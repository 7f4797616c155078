/*
 * Casts the player's assigned spells from the number keys, at the battle sector under the pointer.
 * Update turns a key into a slot, sectorUnderPointer finds the target, and CastSlot spends a
 * charge and hands the spell to the spell manager.
 */
#include "game/dev_spell_keys_behaviour.hpp"

#include "battle/zones/i_battle_sector.hpp"
#include "engine/di/container.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/util/log_util.hpp"
#include "progression/spells/spell_manager.hpp"

#include <algorithm>

namespace brindlemark {

void DevSpellKeysBehaviour::Inject(brindle::Container& container) {
    // Each of these may stay null; the methods check what they need and then do nothing.
    _input = container.TryResolve<brindle::Input>();
    _spells = container.TryResolve<SpellManager>();
    _models = container.TryResolve<GameModelService>();
}

brindle::GameObject* DevSpellKeysBehaviour::sectorUnderPointer() const {
    const brindle::Camera* camera = brindle::Camera::FindMain(GetScene());
    const brindle::Physics2D* physics = brindle::Physics2D::Of(GetScene());
    if (!camera || !physics || !_input) return nullptr;
    const brindle::Vector3 world = camera->ScreenToWorldPoint({_input->MouseX(), _input->MouseY()});
    // Takes the first collider whose own object is a battle sector; others at the point are passed
    // over.
    for (brindle::Collider2D* collider : physics->OverlapPointAll({world.x, world.y}))
        if (collider && collider->GetGameObject().GetComponent<IBattleSector>()) return &collider->GetGameObject();
    return nullptr;
}

bool DevSpellKeysBehaviour::CastSlot(int slot, brindle::GameObject* target) {
    if (!_spells || !_models) return false;
    PlayerModel& player = _models->PlayerModel;
    const std::string* kind = player.AssignedSpells.Get(slot);
    if (!kind || kind->empty()) return false;
    // `player` is a reference, so the record found here is the player's own and lowering its count
    // changes the model.
    auto record = std::find_if(player.Spells.begin(), player.Spells.end(),
                               [&](const SpellPersistentModel& r) { return r.Kind == *kind; });
    if (record == player.Spells.end() || record->Count <= 0) {
        LogUtil::Debug("No charge of {0} left to cast", *kind);
        return false;
    }
    const std::optional<SpellModel> model = _models->GetSpell(*kind);
    if (!model) return false;
    // The charge is taken only once the spell's model is found, so an unknown kind costs nothing.
    // A null target does not stop the cast: it still uses a charge, taking a count of 2 to 1.
    record->Count -= 1;
    LogUtil::Debug("Casting {0} on {1}", *kind, target ? target->Name() : std::string("nothing"));
    _spells->CastSpell(*model, target);
    return true;
}

void DevSpellKeysBehaviour::Update() {
    if (!_input) return;
    static constexpr brindle::Key KEYS[SLOTS] = {brindle::Key::Digit1, brindle::Key::Digit2, brindle::Key::Digit3,
                                                 brindle::Key::Digit4, brindle::Key::Digit5};
    // Slots count from 0, so the key 1 casts slot 0.
    for (int slot = 0; slot < SLOTS; ++slot)
        if (_input->GetKeyDown(KEYS[slot])) CastSlot(slot, sectorUnderPointer());
}

}  // namespace brindlemark
