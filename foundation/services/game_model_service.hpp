#pragma once

#include "engine/di/container.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/models/defender_model.hpp"
#include "foundation/models/healing_parameters.hpp"
#include "foundation/models/player_model.hpp"
#include "foundation/models/resources_shop_content.hpp"
#include "foundation/models/shop_content.hpp"
#include "foundation/models/spell_model.hpp"
#include "foundation/models/weapon_model.hpp"

#include <memory>
#include <optional>
#include <string>

namespace brindlemark {

/// The loaded game state in memory: the player model, the two shop catalogues and the healing parameters.
/// The start-up chain fills it after login; managers and screens change the records in place. Lookups of the
/// player's items combine the saved record with the balance and return fresh copies: changing them does not
/// change the saved records.
class GameModelService {
public:
    /// `balanceService` must outlive the service.
    explicit GameModelService(const BalanceService& balanceService) : balanceService(balanceService) {}
    /// The container's factory.
    static std::unique_ptr<GameModelService> Create(brindle::Container& container) {
        return std::make_unique<GameModelService>(container.Resolve<BalanceService>());
    }

    /// Set by the start-up chain.
    ::brindlemark::HealingParameters HealingParameters{};
    /// The player's state; replaced whole only by the start-up chain.
    ::brindlemark::PlayerModel PlayerModel{};
    /// The camp-shop catalogue.
    ::brindlemark::ShopContent ShopContent{};
    /// The resources-shop catalogue.
    ::brindlemark::ResourcesShopContent ResourcesShopContent{};

    /// The balance record of the player's defender with that id at its level, with the saved id and health
    /// applied; none for the empty-cell id (silently) or an id the player does not own (logged).
    std::optional<DefenderModel> GetDefender(const std::string& id) const;
    /// The balance record of the player's weapon of that kind at its level; none (logged) when not owned.
    std::optional<WeaponModel> GetWeapon(const std::string& kind) const;
    /// The balance record of the player's spell of that kind at its level; none (logged) when not owned.
    std::optional<SpellModel> GetSpell(const std::string& kind) const;
    /// True when the castle is below its last level and the player has the gold and scrolls of the next level's
    /// price; other cost types never block it.
    bool TowerUpgradeAvailable() const;

private:
    const BalanceService& balanceService;
};

}  // namespace brindlemark
