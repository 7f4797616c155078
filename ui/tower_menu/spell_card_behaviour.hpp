#pragma once

#include "engine/core/color.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/models/spell_model.hpp"
#include "ui/tower_menu/i_drag_card.hpp"

#include <memory>
#include <optional>

namespace brindle {
class Image;
class Text;
}  // namespace brindle

namespace brindlemark {

class EventService;
class GameModelService;
class MagicManager;
class SpellsPersistentsUpdatedEvent;

/// A spell in a spell slot of the tower menu ("TowerMenu\\SpellCard"): its picture, greyed at 0 charges, and its
/// charges; placing it on a slot assigns the spell there, the bin takes it out of the slots.
class SpellCardBehaviour : public brindle::Component, public brindle::IInjectable, public IDragCard {
public:
    static constexpr const char* SPELL_KEY = "spell_key";

    brindle::Ref<brindle::Image> SpellImage;
    /// The picture's colour at 0 charges.
    brindle::Color EmptyColor{0.5f, 0.5f, 0.5f, 1.0f};
    brindle::Ref<brindle::Text> Counter;

    void Inject(brindle::Container& container) override;
    void Inject(MagicManager& magicManager, EventService& eventService, GameModelService& gameModelService);

    void SetModel(const SpellModel& model);
    const std::optional<SpellModel>& Model() const { return _model; }

    void Move(DragSlotBehaviour& slot) override;
    void Remove() override;

protected:
    void Start() override;

private:
    void refresh();
    bool handleSpellsPersistentsUpdated(const SpellsPersistentsUpdatedEvent& message);

    std::optional<SpellModel> _model;
    int _count = 0;
    MagicManager* _magicManager = nullptr;
    EventService* _eventService = nullptr;
    GameModelService* _gameModelService = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
};

}  // namespace brindlemark
