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

class GameModelService;
class ISpellManager;
class LocalizationService;
class SpellsPersistentsUpdatedEvent;

/// A spell in the spells roster tab: its charges, its cooldown and its effect; without charges it is dark and
/// counts down to the next charge. A card without a model is an empty cell of the grid.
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
    /// The upgrade mark waits for the upgrade rules; it stays hidden.
    void refreshUpgradeIcon();
    const std::optional<SpellModel>& Model() const { return _model; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void refresh();
    bool handleSpellsPersistentsUpdated(const SpellsPersistentsUpdatedEvent& message);

    std::optional<SpellModel> _model;
    std::optional<SpellPersistentModel> _persistent;
    bool _wasted = false;
    GameModelService* _gameModelService = nullptr;
    const LocalizationService* _localizationService = nullptr;
    const ISpellManager* _spellManager = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
};

}  // namespace brindlemark
