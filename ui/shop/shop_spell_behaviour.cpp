/*
 * Turns a spell offer into a picture and an unlock level. Inject has to run before SetModel, which
 * uses both services without checking them.
 */
#include "ui/shop/shop_spell_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/ui/image.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/factories/sprite_cache.hpp"
#include "foundation/models/selling_item_model.hpp"

namespace brindlemark {

void ShopSpellBehaviour::Inject(brindle::Container& container) {
    _balanceService = &container.Resolve<BalanceService>();
    _spriteCache = &container.Resolve<SpriteCache>();
}

void ShopSpellBehaviour::SetModel(const std::any& model) {
    // The pointer form of any_cast yields null for another type instead of throwing, so a foreign
    // model changes nothing.
    const auto* item = std::any_cast<SellingItemModel>(&model);
    if (!item) return;
    // An unknown spell keeps the previous unlock level, 0 at first, and its picture is still
    // looked up.
    if (const std::optional<SpellModel> spell = _balanceService->GetSpellModel(item->Kind, 1))
        _unlockLevel = spell->PlayerLevel;
    if (brindle::Image* image = Spell.Get()) {
        if (auto sprite = _spriteCache->GetSprite(SPELL_SPRITES + item->Kind)) image->SetSprite(std::move(sprite));
    }
}

}  // namespace brindlemark
