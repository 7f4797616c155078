#pragma once

#include "foundation/models/defender_model.hpp"
#include "foundation/models/defender_persistent_model.hpp"
#include "ui/tower_menu/upgrade_window_behaviour.hpp"

#include <optional>
#include <string>

namespace brindlemark {

class DefenderUpgradedEvent;
class DefendersManager;
class UiFactory;

/// The defender upgrade window "TowerMenu\UpgradeDefender" (parameter TowerMenuDefenderInfoParams with the
/// owned defender's model and record): health and skills at the current level against the next, the price and
/// the upgrade button. An accepted upgrade refreshes it in place.
class DefenderUpgradeBehaviour : public UpgradeWindowBehaviour {
public:
    brindle::Ref<brindle::Image> Avatar;
    brindle::Ref<brindle::Text> HealthTitle;
    brindle::Ref<brindle::Image> HealthImage;
    brindle::Ref<brindle::Text> HealthValue;
    brindle::Ref<brindle::Text> SecondTitle;
    brindle::Ref<brindle::Image> SecondImage;
    brindle::Ref<brindle::Text> SecondValue;
    brindle::Ref<brindle::Text> ThirdTitle;
    brindle::Ref<brindle::Image> ThirdImage;
    brindle::Ref<brindle::Text> ThirdValue;
    brindle::Ref<brindle::Text> FourthTitle;
    brindle::Ref<brindle::Image> FourthImage;
    brindle::Ref<brindle::Text> FourthValue;
    /// Sprite keys of the skill icons.
    std::string ArmorPenetrationIcon;
    std::string BallistaIcon;
    std::string BowIcon;
    std::string ElementalIcon;
    std::string MortarIcon;
    std::string RifleIcon;
    std::string StunIcon;

    /// Also resolves the UI factory and the defenders manager and subscribes to DefenderUpgradedEvent.
    void Inject(brindle::Container& container) override;
    /// Sends the upgrade to the defenders manager.
    void HandleUpgradeButtonClick();

    /// True when the defender is below its last level and the castle is high enough for the next one; the price
    /// is not part of the test.
    static bool UpgradePossible(const BalanceService& balanceService, const GameModelService& gameModelService,
                                const DefenderModel& model, const DefenderPersistentModel& persistent);

protected:
    void handleInitialize() override;

private:
    bool handleDefenderUpgraded(const DefenderUpgradedEvent& message);
    void fill();
    void fillSkillRow(int row, const SkillModel& next);

    UiFactory* _uiFactory = nullptr;
    DefendersManager* _defendersManager = nullptr;
    std::optional<DefenderModel> _model;
    std::optional<DefenderPersistentModel> _persistent;
};

}  // namespace brindlemark
