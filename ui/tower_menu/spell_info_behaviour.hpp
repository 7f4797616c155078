#pragma once

#include "engine/core/color.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/models/spell_model.hpp"
#include "foundation/models/spell_persistent_model.hpp"
#include "ui/tower_menu/info_window_behaviour.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brindle {
class Image;
class Text;
}  // namespace brindle

namespace brindlemark {

class ISpellManager;
class LocalizationService;
class SpellUpgradedEvent;
class SpellsPersistentsUpdatedEvent;
class SpriteCache;

/// The spell info window "TowerMenu\SpellInfo" (parameter TowerMenuSpellInfoParams): the spell's effect, duration,
/// use cooldown and recharge time; for an owned spell its charges, a live countdown to the next charge and the
/// price in scrolls of an instant charge with the recharge button, and the upgrade button; for a shop offer the
/// price and the buy button. The window closes with no result.
class SpellInfoBehaviour : public InfoWindowBehaviour {
public:
    static constexpr const char* KEY = "TowerMenu\\SpellInfo";
    static constexpr const char* SPELL_SPRITES = "Sprites/Ui/Spells/";
    /// The one spell that lasts the whole battle: its duration is written as "∞".
    static constexpr const char* ENDLESS_SPELL = "coolness";
    static constexpr const char* ENDLESS_TEXT = "∞";
    /// Font size of "∞", canvas units: as large as a counter, since the sign is a small one.
    static constexpr int ENDLESS_FONT_SIZE = 40;

    using Clock = std::function<std::chrono::system_clock::time_point()>;

    brindle::Ref<brindle::Text> NameLabel;
    brindle::Ref<brindle::Text> DescriptionText;
    /// Hidden in shop mode; otherwise left as the template shows it, at every level.
    brindle::Ref<brindle::GameObject> UpgradeButton;
    brindle::Ref<brindle::Image> SpellImage;
    brindle::Ref<brindle::Text> LevelLabel;
    brindle::Ref<brindle::Text> DamageLabel;
    brindle::Ref<brindle::Text> DamageValue;
    brindle::Ref<brindle::Image> DamageIcon;
    brindle::Ref<brindle::Text> DurationValue;
    brindle::Ref<brindle::Text> CooldownValue;
    brindle::Ref<brindle::Text> RechargeValue;
    /// Charges against the maximum, "{0}/{1}".
    brindle::Ref<brindle::Text> CounterText;
    /// The countdown to the next charge.
    brindle::Ref<brindle::Text> RechargeText;
    /// The price in scrolls of an instant charge.
    brindle::Ref<brindle::Text> ScrollsText;
    brindle::Ref<brindle::GameObject> RechargeButton;
    brindle::Ref<brindle::Image> Banner;
    brindle::Ref<brindle::Image> Scroll;
    /// Sprite keys of the effects.
    std::string EffectFire;
    std::string EffectIce;
    std::string EffectPoison;
    std::string EffectStun;
    std::string EffectHealCastle;
    std::string EffectHeaHeroes;
    brindle::Color DefaultColor = brindle::Color::White();
    brindle::Color NotEnoughColor = brindle::Color::White();

    SpellInfoBehaviour();
    ~SpellInfoBehaviour() override;

    /// Also resolves the sprite cache, the localisation and the spell manager (ISpellManager); subscribes the spell
    /// records' updates and the spell's upgrades.
    void Inject(brindle::Container& container) override;
    /// The wall clock the charge countdown runs on (tests); the system clock by default.
    void SetClock(Clock clock) { _clock = std::move(clock); }

    void HandleBackButtonClick();
    /// Buys one charge through the spell manager, only when the player has the scrolls for it.
    void HandleRechargeButtonClick();
    void HandleUpgradeButtonClick();
    void HandlePressBuyButton();

    /// Whether the player has the scrolls for an instant charge at the price shown.
    bool Enough() const { return _enough; }

protected:
    void handleInitialize() override;
    void handleDestroy() override;
    void Update() override;

private:
    bool handleSpellsPersistentsUpdated(const SpellsPersistentsUpdatedEvent& message);
    bool handleSpellUpgraded(const SpellUpgradedEvent& message);
    void fill();
    void fillEffect(const SpellModel& model);
    void updateCountdown();
    void refreshRecord();
    void showRecharge(bool shown);

    SpriteCache* _spriteCache = nullptr;
    const LocalizationService* _localizationService = nullptr;
    ISpellManager* _spellManager = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
    Clock _clock;
    std::optional<SpellModel> _model;
    std::optional<SpellPersistentModel> _persistent;
    bool _real = false;
    // Opened for a camp-shop offer: no recharge, whatever the records say.
    bool _shop = false;
    bool _enough = true;
};

}  // namespace brindlemark
