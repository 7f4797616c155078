/*
 * Draws a weapon offer from its balance entry: picture, reached sectors, damage and at most one
 * special effect. Inject fetches the services and hides the effect panel, and SetModel shows it
 * again only for a weapon with an impact or armour penetration. The stored model then answers the
 * card's questions about quality and unlock level.
 */
#include "ui/shop/shop_weapon_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/factories/sprite_cache.hpp"
#include "foundation/models/selling_item_model.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/util/damage_util.hpp"
#include "foundation/util/log_util.hpp"

namespace brindlemark {

void ShopWeaponBehaviour::Inject(brindle::Container& container) {
    _balanceService = &container.Resolve<BalanceService>();
    _localizationService = &container.Resolve<LocalizationService>();
    _spriteCache = &container.Resolve<SpriteCache>();
    if (brindle::GameObject* special = SpecialDamagePanel.Get()) special->SetActive(false);
}

void ShopWeaponBehaviour::InitLock() {
    // SetModel never switches this panel back on, so the damage stays hidden whichever of the two
    // calls comes first.
    if (brindle::GameObject* damage = DamagePanel.Get()) damage->SetActive(false);
}

void ShopWeaponBehaviour::SetModel(const std::any& model) {
    const auto* item = std::any_cast<SellingItemModel>(&model);
    if (!item) return;
    // The result is stored before the check, so an unknown kind also clears an earlier model, and
    // quality and unlock level fall back to Common and 0.
    _model = _balanceService->GetWeaponModel(item->Kind, 1);
    if (!_model) return;
    const WeaponModel& weapon = *_model;

    if (brindle::Image* image = WeaponImage.Get()) {
        if (auto sprite = _spriteCache->GetSprite(WEAPON_SPRITES + weapon.Kind)) {
            // The widget takes twice the sprite's size, so a 40 by 30 sprite is shown at 80 by 60.
            // The rectangle is read before the sprite is moved away below.
            const brindle::PixelRect& rect = sprite->Rect();
            if (auto* transform = image->GetGameObject().GetComponent<brindle::RectTransform>())
                transform->SizeDelta = {rect.Width * 2.0f, rect.Height * 2.0f};
            image->SetSprite(std::move(sprite));
        } else {
            LogUtil::Warning("Missed weapon sprite for {0}", weapon.Kind);
        }
    }
    if (brindle::GameObject* range = RangePanel.Get()) {
        const auto& sectors = range->GetTransform().Children();
        for (size_t k = 0; k < sectors.size(); ++k) {
            const auto& marks = sectors[k]->Children();
            if (marks.empty()) continue;
            brindle::Image* mark = marks.front()->GetGameObject().GetComponent<brindle::Image>();
            if (!mark) continue;
            // Child k stands for Range[k], and a child beyond the end of Range counts as not
            // reached. With Range {1, 0} and three children, the marks become active, inactive,
            // inactive.
            const bool reaches = k < weapon.Range.size() && weapon.Range[k] != 0;
            mark->SpriteKey = reaches ? ActiveRange : UnactiveRange;
        }
    }
    if (brindle::Text* damage = DamageText.Get()) damage->SetText(DamageUtil::DamageToString(weapon.Damage));

    const bool impact = weapon.Impact.Type != EImpactType::None;
    if (!impact && weapon.ArmorPenetration <= 0) return;
    if (brindle::GameObject* special = SpecialDamagePanel.Get()) special->SetActive(true);
    auto set = [this](const std::string& text, const std::string& icon) {
        if (brindle::Text* t = SpecialDamageText.Get()) t->SetText(text);
        // An empty key leaves the icon as it was.
        if (brindle::Image* i = SpecialDamageIcon.Get(); i && !icon.empty()) i->SpriteKey = icon;
    };
    // Penetration wins over an impact when a weapon has both. A value of 1 shows "I", anything
    // higher "II".
    if (weapon.ArmorPenetration > 0) {
        set(weapon.ArmorPenetration == 1 ? "I" : "II", WeaponEffectPenetration);
    } else if (weapon.Impact.Type == EImpactType::ElementalDamage) {
        // An element other than these three gives an empty key. For the text, a value of 2.5 over
        // a duration of 3 makes 7.5 and shows 7.
        const std::string& icon = weapon.Impact.Element == ESpecialDamageType::Fire     ? WeaponEffectFire
                                  : weapon.Impact.Element == ESpecialDamageType::Ice    ? WeaponEffectIce
                                  : weapon.Impact.Element == ESpecialDamageType::Poison ? WeaponEffectPoison
                                                                                        : std::string();
        // The total over the effect's duration, cut to a whole number.
        set(DamageUtil::DamageToString(static_cast<int>(weapon.Impact.Value * weapon.Impact.Duration)), icon);
    } else if (weapon.Impact.Type == EImpactType::Stun) {
        set(_localizationService->Localize("duration", weapon.Impact.Duration), WeaponEffectStun);
    }
}

}  // namespace brindlemark
