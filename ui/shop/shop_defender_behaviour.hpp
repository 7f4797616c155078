#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/factories/i_model_holder.hpp"
#include "foundation/models/defender_model.hpp"
#include "ui/shop/i_shop_card_content.hpp"

#include <optional>

namespace brindle {
class GameObject;
class Text;
}  // namespace brindle

namespace brindlemark {

class BalanceService;
class LocalizationService;
class UiFactory;

/// A defender offer's content panel ("Shop\ShopDefender"; its model is the SellingItemModel): the name, the
/// skills as miniatures and the whole figure.
class ShopDefenderBehaviour : public brindle::Component,
                              public brindle::IInjectable,
                              public IModelHolder,
                              public IShopCardContent {
public:
    static constexpr const char* FIGURES_FOLDER = "TowerMenu\\Defenders\\";
    static constexpr const char* MINIATURE_TEMPLATE = "TowerMenu\\SkillMiniature";

    brindle::Ref<brindle::Text> DefenderName;
    brindle::Ref<brindle::GameObject> SkillPanel;
    brindle::Ref<brindle::GameObject> DefenderPanel;

    /// Resolves the balance, the localisation and the UI factory.
    void Inject(brindle::Container& container) override;
    void SetModel(const std::any& model) override;

    EQuality GetQuality() const override;
    int GetUnlockLevel() const override;
    void InitLock() override {}

private:
    const BalanceService* _balanceService = nullptr;
    const LocalizationService* _localizationService = nullptr;
    UiFactory* _uiFactory = nullptr;
    std::optional<DefenderModel> _model;
};

}  // namespace brindlemark
