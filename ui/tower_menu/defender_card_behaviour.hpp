#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/models/defender_model.hpp"
#include "ui/tower_menu/i_drag_card.hpp"

#include <memory>
#include <optional>

namespace brindle {
class GameObject;
class Slider;
class Text;
}  // namespace brindle

namespace brindlemark {

class DefendersManager;
class GameModelService;
class SubscriptionHolder;

/// A defender on a cell of the tower menu ("TowerMenu\\DefenderCard"): its health bar and name; placing it on a
/// cell assigns the defender there, the bin takes it off the tower.
class DefenderCardBehaviour : public brindle::Component, public brindle::IInjectable, public IDragCard {
public:
    static constexpr const char* DEFENDER_KEY = "defender_key";

    brindle::Ref<brindle::Slider> HealthBar;
    /// Where the portrait goes; replaced by it.
    brindle::Ref<brindle::GameObject> Avatar;
    /// Shows the defender's level.
    brindle::Ref<brindle::Text> Level;

    DefenderCardBehaviour();
    ~DefenderCardBehaviour() override;

    void Inject(brindle::Container& container) override;
    void Inject(GameModelService& gameModelService, DefendersManager& defendersManager);

    void SetModel(const DefenderModel& model);
    const std::optional<DefenderModel>& Model() const { return _model; }

    void Move(DragSlotBehaviour& slot) override;
    void Remove() override;

private:
    void refresh();

    std::optional<DefenderModel> _model;
    GameModelService* _gameModelService = nullptr;
    DefendersManager* _defendersManager = nullptr;
};

}  // namespace brindlemark
