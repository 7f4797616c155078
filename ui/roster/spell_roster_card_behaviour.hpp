#pragma once

#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/models/spell_model.hpp"
#include "foundation/models/spell_persistent_model.hpp"
#include "ui/roster/roster_mode.hpp"
#include "ui/widgets/tagged_touch_handler_behaviour.hpp"

#include <memory>
#include <optional>
#include <string>

namespace brindle {
class Image;
class Text;
}  // namespace brindle

namespace brindlemark {

class BalanceService;
class GameModelService;
class ISpellManager;
class LocalizationService;
class RemindersBehaviour;
class SpellUpgradedEvent;
class SpellsPersistentsUpdatedEvent;
class VisitedEntityEvent;

/// A spell in the spells roster tab: its charges, its cooldown and its effect; without charges it is dark and
/// counts down to the next charge. A card without a model is an empty cell of the grid. In the browsing roster
/// the card marks a spell that can be upgraded.
class SpellRosterCardBehaviour : public TaggedTouchHandlerBehaviour {
public:
    brindle::Ref<brindle::Text> SpecialDamage;
    brindle::Ref<brindle::Text> ReloadLabel;
    brindle::Ref<brindle::Text> CountLabel;
    brindle::Ref<brindle::Image> SpecialIconWeapon;
    brindle::Ref<brindle::Image> SpellImage;
    brindle::Ref<brindle::Image> EmptyBg;
    brindle::Ref<brindle::Image> AssignedBg;
    brindle::Ref<brindle::Image> Dark;
    brindle::Ref<brindle::Text> Timer;
    brindle::Ref<brindle::Image> UpgradeIcon;
    /// Effect sprites (resource keys).
    std::string EffectFire;
    std::string EffectIce;
    std::string EffectPoison;
    std::string EffectHealCastle;
    std::string EffectHeaHeroes;
    std::string EffectDuration;

    RosterMode Mode = RosterMode::BlueRoster;

    SpellRosterCardBehaviour();
    ~SpellRosterCardBehaviour() override;

    void Inject(brindle::Container& container) override;

    void SetModel(const std::optional<SpellModel>& model);
    void SetMode(RosterMode mode);
    /// Shows the upgrade mark in the browsing roster while the spell can be upgraded (quiet once the player has
    /// looked at that upgrade); hides it otherwise.
    void refreshUpgradeIcon();
    const std::optional<SpellModel>& Model() const { return _model; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void refresh();
    bool handleSpellsPersistentsUpdated(const SpellsPersistentsUpdatedEvent& message);
    bool handleSpellUpgraded(const SpellUpgradedEvent& message);
    bool handleVisitedEntity(const VisitedEntityEvent& message);

    std::optional<SpellModel> _model;
    std::optional<SpellPersistentModel> _persistent;
    bool _wasted = false;
    GameModelService* _gameModelService = nullptr;
    const LocalizationService* _localizationService = nullptr;
    const ISpellManager* _spellManager = nullptr;
    const BalanceService* _balanceService = nullptr;
    const RemindersBehaviour* _remindersBehaviour = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
};

}  // namespace brindlemark
