/*
 * Shows one defender as a draggable card and passes drops on to the defenders manager. SetModel
 * stores a copy and redraws from it, so later changes to the source show only after another
 * SetModel. Move and Remove do nothing until both the model and the services are set.
 */
#include "ui/tower_menu/defender_card_behaviour.hpp"

#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/util/event_id_helper.hpp"
#include "progression/defenders_manager.hpp"
#include "ui/tower_menu/drag_slot_behaviour.hpp"

#include <any>
#include <charconv>

namespace brindlemark {

DefenderCardBehaviour::DefenderCardBehaviour() = default;
DefenderCardBehaviour::~DefenderCardBehaviour() = default;

void DefenderCardBehaviour::Inject(brindle::Container& container) {
    Inject(container.Resolve<GameModelService>(), container.Resolve<DefendersManager>());
}

void DefenderCardBehaviour::Inject(GameModelService& gameModelService, DefendersManager& defendersManager) {
    _gameModelService = &gameModelService;
    _defendersManager = &defendersManager;
}

void DefenderCardBehaviour::SetModel(const DefenderModel& model) {
    _model = model;
    // The warning does not stop the card, which still shows the real health.
    if (model.Health.Value < model.Health.MaxValue)
        brindle::Log::Warning("Defender's card with wounded defender is not consistent.");
    refresh();
}

void DefenderCardBehaviour::refresh() {
    if (!_model) return;
    if (brindle::Slider* bar = HealthBar.Get()) {
        // The range is set before the value so that the value is placed within the new limits;
        // setting it without notification keeps slider listeners from taking it for user input.
        bar->SetRange(0, static_cast<float>(_model->Health.MaxValue));
        bar->SetValueWithoutNotify(static_cast<float>(_model->Health.Value));
    }
    if (brindle::Text* level = Level.Get()) level->SetText(std::to_string(_model->PlayerLevel));
    if (brindle::GameObject* avatar = Avatar.Get()) {
        // The portrait is the defender's own picture; a kind without one keeps the template's silhouette.
        if (auto* image = avatar->GetComponent<brindle::Image>())
            image->SpriteKey = "Sprites/Ui/TowerMenu/Portraits/" + _model->Kind;
    }
}

// The slot describes its target in two parts: Data holds the floor's zone type, and Tag holds the
// cell number wrapped with DEFENDER_KEY.
void DefenderCardBehaviour::Move(DragSlotBehaviour& slot) {
    if (!_model || !_defendersManager || !_gameModelService) return;
    const EZoneType* type = std::any_cast<EZoneType>(&slot.Data);
    const std::optional<std::string> id = EventIdHelper::DewrapId(DEFENDER_KEY, slot.Tag);
    int cell = -1;
    // A failed parse leaves cell at -1, which the check below rejects together with a missing id.
    // "4" gives cell 4, "x" stays at -1.
    if (id) std::from_chars(id->data(), id->data() + id->size(), cell);
    if (!type || cell < 0) {
        brindle::Log::Warning("Defender card dropped on a slot without a floor or cell: '" + slot.Tag + "'");
        return;
    }
    // Iterating by reference hands the manager the player's own floor, not a copy. If no floor has
    // this type, the drop is ignored silently.
    for (TowerZoneModel& floor : _gameModelService->PlayerModel.TowerZones) {
        if (floor.ZoneType != *type) continue;
        _defendersManager->AssignDefender(*_model, floor, cell);
        return;
    }
}

void DefenderCardBehaviour::Remove() {
    if (_model && _defendersManager) _defendersManager->RemoveDefender(*_model);
}

}  // namespace brindlemark
