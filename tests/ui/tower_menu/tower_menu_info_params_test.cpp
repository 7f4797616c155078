/*
 * Packs the parameters of the defender, weapon and spell windows into std::any and reads them
 * back, once as an owned item and once as a shop offer. An owned item carries its saved record and
 * no offer; an offer carries the selling item and no record. Defenders and weapons can also bring
 * the shop card they were opened from, while spells carry a flag instead.
 */
#include "engine/scene/scene.hpp"
#include "ui/tower_menu/tower_menu_defender_info_params.hpp"
#include "ui/tower_menu/tower_menu_spell_info_params.hpp"
#include "ui/tower_menu/tower_menu_weapon_info_params.hpp"

#include <gtest/gtest.h>

#include <any>

namespace brindlemark {
namespace {

// The parameters travel to their windows inside std::any and are read back by exact type; the optional fields
// tell an owned item from a shop offer.

TEST(TowerMenuDefenderInfoParamsTest, AnOwnedDefenderHasNoOfferAndAnOfferKeepsItsCard) {
    // Declared first so that it outlives the parameters, which refer to a card the scene owns.
    brindle::Scene scene;
    brindle::GameObject& card = scene.CreateGameObject("Card");
    DefenderModel model;
    model.Kind = "bowman";
    DefenderPersistentModel record;
    record.UpgradeLevel = 3;
    std::any owned = TowerMenuDefenderInfoParams(model, record);
    // Casting to a const reference reads the stored object in place, without a copy, and throws if
    // the type differs. The reference is good for as long as the std::any holds that object.
    const auto& a = std::any_cast<const TowerMenuDefenderInfoParams&>(owned);
    EXPECT_EQ(a.DefenderModel.Kind, "bowman");
    EXPECT_EQ(a.DefenderPersistent->UpgradeLevel, 3);
    EXPECT_FALSE(a.SellingItem.has_value());
    // With no card given, the handle is empty and not merely unset.
    EXPECT_EQ(a.Card.Get(), nullptr);

    SellingItemModel offer{.Catalog = "Defenders", .Kind = "bowman"};
    std::any shop = TowerMenuDefenderInfoParams(model, std::nullopt, offer, &card);
    const auto& b = std::any_cast<const TowerMenuDefenderInfoParams&>(shop);
    EXPECT_FALSE(b.DefenderPersistent.has_value());
    EXPECT_EQ(b.SellingItem->Catalog, "Defenders");
    EXPECT_EQ(b.Card.Get(), &card);
}

TEST(TowerMenuWeaponInfoParamsTest, AnOwnedWeaponHasNoOfferAndAnOfferKeepsItsCard) {
    brindle::Scene scene;
    brindle::GameObject& card = scene.CreateGameObject("Card");
    WeaponModel model;
    model.Kind = "bow-1";
    // The record is a temporary that is gone when this statement ends, so reading its level
    // afterwards relies on the parameters keeping their own copy.
    std::any owned = TowerMenuWeaponInfoParams(model, WeaponPersistentModel{"bow-1", 2});
    const auto& a = std::any_cast<const TowerMenuWeaponInfoParams&>(owned);
    EXPECT_EQ(a.WeaponPersistent->UpgradeLevel, 2);
    EXPECT_FALSE(a.SellingItem.has_value());
    std::any shop = TowerMenuWeaponInfoParams(model, std::nullopt, SellingItemModel{.Kind = "bow-1"}, &card);
    const auto& b = std::any_cast<const TowerMenuWeaponInfoParams&>(shop);
    EXPECT_FALSE(b.WeaponPersistent.has_value());
    EXPECT_EQ(b.SellingItem->Kind, "bow-1");
    EXPECT_EQ(b.Card.Get(), &card);
}

// The flag has a different value in each half, so a constructor that ignored it would fail one of
// them.
TEST(TowerMenuSpellInfoParamsTest, RealTravelsBetweenTheRecordAndTheOffer) {
    SpellModel model;
    model.Kind = "roots";
    std::any owned = TowerMenuSpellInfoParams(model, SpellPersistentModel{.Kind = "roots", .Count = 2}, true);
    const auto& a = std::any_cast<const TowerMenuSpellInfoParams&>(owned);
    EXPECT_TRUE(a.Real);
    EXPECT_EQ(a.SpellPersistent->Count, 2);
    EXPECT_FALSE(a.SellingItem.has_value());
    std::any shop = TowerMenuSpellInfoParams(model, std::nullopt, false, SellingItemModel{.Kind = "roots"});
    const auto& b = std::any_cast<const TowerMenuSpellInfoParams&>(shop);
    EXPECT_FALSE(b.Real);
    EXPECT_EQ(b.SellingItem->Kind, "roots");
}

}  // namespace
}  // namespace brindlemark
