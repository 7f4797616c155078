/*
 * Draws a spell with its remaining charges and turns drops into spell assignments. SetModel stores
 * the spell and draws it; from Start on, update events redraw it with the count read afresh from
 * the player model. Inject must precede Start, or no subscription is made, and should precede
 * SetModel, since without the game model service the count is taken as 0. Move and Remove leave
 * the card's own state alone and work through the magic manager.
 */
#include "ui/tower_menu/spell_card_behaviour.hpp"

#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/spells_persistents_updated_event.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/util/event_id_helper.hpp"
#include "progression/magic_manager.hpp"
#include "ui/tower_menu/drag_slot_behaviour.hpp"

#include <charconv>

namespace brindlemark {

void SpellCardBehaviour::Inject(brindle::Container& container) {
    Inject(container.Resolve<MagicManager>(), container.Resolve<EventService>(), container.Resolve<GameModelService>());
}

void SpellCardBehaviour::Inject(MagicManager& magicManager, EventService& eventService,
                                GameModelService& gameModelService) {
    _magicManager = &magicManager;
    _eventService = &eventService;
    _gameModelService = &gameModelService;
}

void SpellCardBehaviour::Start() {
    if (!_eventService) return;
    _subscriptions = std::make_unique<SubscriptionHolder>(*_eventService);
    _subscriptions->Subscribe(this, &SpellCardBehaviour::handleSpellsPersistentsUpdated);
}

void SpellCardBehaviour::SetModel(const SpellModel& model) {
    _model = model;
    refresh();
}

void SpellCardBehaviour::refresh() {
    if (!_model) return;
    _count = 0;
    if (_gameModelService) {
        for (const SpellPersistentModel& record : _gameModelService->PlayerModel.Spells) {
            if (record.Kind == _model->Kind) {
                _count = record.Count;
                break;
            }
        }
    }
    if (brindle::Image* image = SpellImage.Get()) {
        image->SpriteKey = "Sprites/Ui/Spells/" + _model->Kind;
        image->Tint = _count != 0 ? brindle::Color::White() : EmptyColor;
    }
    if (brindle::Text* counter = Counter.Get()) counter->SetText(_count != 0 ? std::to_string(_count) : "");
}

bool SpellCardBehaviour::handleSpellsPersistentsUpdated(const SpellsPersistentsUpdatedEvent&) {
    refresh();
    return true;
}

void SpellCardBehaviour::Move(DragSlotBehaviour& slot) {
    if (!_model || !_magicManager) return;
    const std::optional<std::string> id = EventIdHelper::DewrapId(SPELL_KEY, slot.Tag);
    // from_chars leaves cell untouched when it can read no number, so -1 covers a tag without the
    // key as well as an id that is not numeric. An id of "3" gives cell 3.
    int cell = -1;
    if (id) std::from_chars(id->data(), id->data() + id->size(), cell);
    if (cell < 0) {
        brindle::Log::Warning("Spell card dropped on a slot without a slot number: '" + slot.Tag + "'");
        return;
    }
    // Removal goes by kind, so it has to come before the assignment; afterwards it would take the
    // spell out of its new slot too.
    _magicManager->RemoveSpell(_model->Kind);
    _magicManager->AssignSpell(_model->Kind, cell);
}

void SpellCardBehaviour::Remove() {
    if (_model && _magicManager) _magicManager->RemoveSpell(_model->Kind);
}

}  // namespace brindlemark
