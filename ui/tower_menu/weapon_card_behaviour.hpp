#pragma once

#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/models/weapon_model.hpp"
#include "foundation/models/weapon_persistent_model.hpp"
#include "ui/tower_menu/i_drag_card.hpp"
#include "ui/tower_menu/weapon_card_mode.hpp"
#include "ui/widgets/tagged_touch_handler_behaviour.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {
class Image;
class Text;
}  // namespace brindle

namespace brindlemark {

class BalanceService;
class GameModelService;
class RemindersBehaviour;
class VisitedEntityEvent;
class WeaponUpgradedEvent;

/// A weapon on the tower menu's weapon slot ("TowerMenu\\WeaponCard") or in the weapons roster: damage, level,
/// the special effect, the sectors it reaches and the floor type's banner. A card without a model is an empty
/// roster cell. Weapon cards are never dragged: SetMode removes the pointer relay; taps reach HandleClick.
/// In the browsing roster the card marks a weapon that can be upgraded; while the mark shows, the card object is
/// named "UpgradeWeaponCardReady" for the tutorial.
class WeaponCardBehaviour : public TaggedTouchHandlerBehaviour, public IDragCard {
public:
    brindle::Ref<brindle::Text> Damage;
    brindle::Ref<brindle::Text> SpecialDamage;
    brindle::Ref<brindle::Text> WeaponLevel;
    /// One per sector of the weapon's reach, farthest first.
    std::vector<brindle::Ref<brindle::Image>> RangeImages;
    brindle::Ref<brindle::Image> SpecialIconWeapon;
    brindle::Ref<brindle::Image> WeaponImage;
    brindle::Ref<brindle::Image> EmptyBg;
    /// Sprite resource keys.
    std::string WeaponEffectFire;
    std::string WeaponEffectIce;
    std::string WeaponEffectPoison;
    std::string WeaponEffectStun;
    std::string WeaponEffectPenetration;
    std::string RangeFullSprite;
    std::string RangeNoneSprite;
    brindle::Ref<brindle::Image> BannerMini;
    std::string BannerMiniMortar;
    std::string BannerMiniBallista;
    std::string BannerMiniRifle;
    std::string BannerMiniBow;
    brindle::Ref<brindle::Image> UpgradeIcon;
    brindle::Ref<brindle::Image> AssignedBg;

    /// The object name of a card whose upgrade mark shows.
    static constexpr const char* UPGRADE_READY_NAME = "UpgradeWeaponCardReady";

    WeaponCardBehaviour();
    ~WeaponCardBehaviour() override;

    void Inject(brindle::Container& container) override;
    /// Keeps the services (each must outlive the card). Without balance the upgrade mark stays hidden; without
    /// reminders every upgrade counts as new.
    void InjectInWeaponStatsBehaviour(GameModelService& gameModelService, const BalanceService* balanceService,
                                      const RemindersBehaviour* remindersBehaviour) {
        _gameModelService = &gameModelService;
        _balanceService = balanceService;
        _remindersBehaviour = remindersBehaviour;
    }

    void SetModel(const std::optional<WeaponModel>& model);
    void SetMode(WeaponCardMode mode);
    const std::optional<WeaponModel>& Model() const { return _model; }

    /// Weapons stay on their slot: nothing to record.
    void Move(DragSlotBehaviour&) override {}
    /// Thrown into the bin: the floor keeps its first weapon of the type but shows no card.
    void Remove() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void refresh();
    void special(const WeaponModel& model);
    void refreshUpgradeIcon();
    bool handleWeaponUpgraded(const WeaponUpgradedEvent& message);
    bool handleVisitedEntity(const VisitedEntityEvent& message);

    WeaponCardMode _mode = WeaponCardMode::TowerMenu;
    std::optional<WeaponModel> _model;
    std::optional<WeaponPersistentModel> _persistent;
    GameModelService* _gameModelService = nullptr;
    const BalanceService* _balanceService = nullptr;
    const RemindersBehaviour* _remindersBehaviour = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
    /// The object's name before the upgrade mark renamed it.
    std::string _plainName;
};

}  // namespace brindlemark
