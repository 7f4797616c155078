#pragma once

#include "foundation/models/spell_model.hpp"
#include "foundation/models/spell_persistent_model.hpp"
#include "ui/tower_menu/upgrade_window_behaviour.hpp"

#include <optional>
#include <string>

namespace brindlemark {

class ISpellManager;
class SpellUpgradedEvent;
class SpriteCache;

/// The spell upgrade window "TowerMenu\UpgradeSpell" (parameter TowerMenuSpellInfoParams with the owned spell's
/// model and record): the effect, its duration, the charges and the recharge time at the current level against
/// the next, the price and the upgrade button. An accepted upgrade refreshes it in place.
class SpellUpgradeBehaviour : public UpgradeWindowBehaviour {
public:
    static constexpr const char* KEY = "TowerMenu\\UpgradeSpell";
    /// Red rich-text suffix of a longer recharge time.
    static constexpr const char* LOSS_PREFIX = "<color=#ea0033> (+";

    brindle::Ref<brindle::Image> Image;
    brindle::Ref<brindle::Text> FirstTitle;
    brindle::Ref<brindle::Text> SecondTitle;
    brindle::Ref<brindle::Text> ThirdTitle;
    brindle::Ref<brindle::Text> FourthTitle;
    brindle::Ref<brindle::Image> FirstBg;
    brindle::Ref<brindle::Image> SecondBg;
    brindle::Ref<brindle::Image> ThirdBg;
    brindle::Ref<brindle::Image> FourthBg;
    brindle::Ref<brindle::Image> FirstImage;
    brindle::Ref<brindle::Image> SecondImage;
    brindle::Ref<brindle::Image> ThirdImage;
    brindle::Ref<brindle::Image> FourthImage;
    /// The effect.
    brindle::Ref<brindle::Text> FirstValue;
    /// How long it lasts.
    brindle::Ref<brindle::Text> SecondValue;
    /// Charges when full.
    brindle::Ref<brindle::Text> ThirdValue;
    /// Minutes per charge.
    brindle::Ref<brindle::Text> FourthValue;
    /// Sprite keys of the effects.
    std::string EffectFire;
    std::string EffectIce;
    std::string EffectPoison;
    std::string EffectStun;
    std::string EffectHealCastle;
    std::string EffectHeaHeroes;

    /// Also resolves the sprite cache and the spell manager (ISpellManager), subscribes to SpellUpgradedEvent and
    /// publishes the window's tutorial trigger.
    void Inject(brindle::Container& container) override;
    /// Sends the upgrade to the spell manager.
    void HandleUpgradeButtonClick();

    /// True when the spell is below its last level and the castle is high enough for the next one; the price is
    /// not part of the test.
    static bool UpgradePossible(const BalanceService& balanceService, const GameModelService& gameModelService,
                                const SpellModel& model, const SpellPersistentModel& persistent);

protected:
    void handleInitialize() override;

private:
    bool handleSpellUpgraded(const SpellUpgradedEvent& message);
    void fill();
    void fillEffect(const SpellModel& current, const SpellModel& next);

    SpriteCache* _spriteCache = nullptr;
    ISpellManager* _spellManager = nullptr;
    std::optional<SpellModel> _model;
    std::optional<SpellPersistentModel> _persistent;
};

}  // namespace brindlemark
