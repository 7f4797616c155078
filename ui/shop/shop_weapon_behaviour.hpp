#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/factories/i_model_holder.hpp"
#include "foundation/models/weapon_model.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"
#include "ui/shop/i_shop_card_content.hpp"

#include <optional>
#include <string>

namespace brindle {
class GameObject;
class Image;
class Text;
}  // namespace brindle

namespace brindlemark {

class BalanceService;
class LocalizationService;
class SpriteCache;

/// A weapon offer's content panel ("Shop\ShopWeapon"; its model is the SellingItemModel): the picture, the
/// sectors it reaches, the damage and the special effect. A screen component by its base, though only ever a
/// panel inside a card.
class ShopWeaponBehaviour : public BackstackHandlerBehaviour,
                            public brindle::IInjectable,
                            public IModelHolder,
                            public IShopCardContent {
public:
    static constexpr const char* WEAPON_SPRITES = "Sprites/Ui/Weapons/";

    brindle::Ref<brindle::Image> WeaponImage;
    /// Each child holds the mark of one sector in its first child.
    brindle::Ref<brindle::GameObject> RangePanel;
    brindle::Ref<brindle::GameObject> DamagePanel;
    brindle::Ref<brindle::GameObject> SpecialDamagePanel;
    brindle::Ref<brindle::Image> SpecialDamageIcon;
    brindle::Ref<brindle::Text> DamageText;
    brindle::Ref<brindle::Text> SpecialDamageText;
    std::string ActiveRange;
    /// Not used.
    std::string HalfRange;
    std::string UnactiveRange;
    std::string WeaponEffectFire;
    std::string WeaponEffectIce;
    std::string WeaponEffectPoison;
    std::string WeaponEffectStun;
    std::string WeaponEffectPenetration;

    /// Resolves the balance, the localisation and the sprite cache; hides the special-effect panel.
    void Inject(brindle::Container& container) override;
    void SetModel(const std::any& model) override;

    EQuality GetQuality() const override { return _model ? _model->Quality : EQuality::Common; }
    int GetUnlockLevel() const override { return _model ? _model->PlayerLevel : 0; }
    /// A locked weapon shows no damage.
    void InitLock() override;

private:
    const BalanceService* _balanceService = nullptr;
    const LocalizationService* _localizationService = nullptr;
    SpriteCache* _spriteCache = nullptr;
    std::optional<WeaponModel> _model;
};

}  // namespace brindlemark
