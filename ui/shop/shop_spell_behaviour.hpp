#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/factories/i_model_holder.hpp"
#include "ui/shop/i_shop_card_content.hpp"

namespace brindle {
class Image;
}

namespace brindlemark {

class BalanceService;
class SpriteCache;

/// A spell offer's content panel ("Shop\ShopSpell"; its model is the SellingItemModel): the spell's picture.
class ShopSpellBehaviour : public brindle::Component,
                           public brindle::IInjectable,
                           public IModelHolder,
                           public IShopCardContent {
public:
    static constexpr const char* SPELL_SPRITES = "Sprites/Ui/Spells/";

    brindle::Ref<brindle::Image> Spell;

    /// Resolves the balance and the sprite cache.
    void Inject(brindle::Container& container) override;
    void SetModel(const std::any& model) override;

    EQuality GetQuality() const override { return EQuality::Common; }
    int GetUnlockLevel() const override { return _unlockLevel; }
    void InitLock() override {}

private:
    const BalanceService* _balanceService = nullptr;
    SpriteCache* _spriteCache = nullptr;
    int _unlockLevel = 0;
};

}  // namespace brindlemark
