/*
 * Fills the content panel of a defender offer with the localised name, a row of skill miniatures
 * and the figure. Inject has to come before SetModel, which looks the defender up in the balance
 * by the offer's kind. The model found there, not the offer, then answers the quality and unlock
 * level queries.
 */
#include "ui/shop/shop_defender_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/models/selling_item_model.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/util/avatar_maker.hpp"

namespace brindlemark {

void ShopDefenderBehaviour::Inject(brindle::Container& container) {
    _balanceService = &container.Resolve<BalanceService>();
    _localizationService = &container.Resolve<LocalizationService>();
    _uiFactory = &container.Resolve<UiFactory>();
}

// Until a model has been found, this and the next getter fall back to Common and 0.
EQuality ShopDefenderBehaviour::GetQuality() const { return _model ? _model->Quality : EQuality::Common; }
int ShopDefenderBehaviour::GetUnlockLevel() const { return _model ? _model->PlayerLevel : 0; }

void ShopDefenderBehaviour::SetModel(const std::any& model) {
    const auto* item = std::any_cast<SellingItemModel>(&model);
    if (!item) return;
    _model = _balanceService->GetDefenderModel(item->Kind, 1);
    // Set before the model is tested, so a kind without a balance model still shows its name,
    // though no skills or figure.
    if (brindle::Text* name = DefenderName.Get()) name->SetText(_localizationService->LocalizeName(item->Kind));
    if (!_model) return;
    if (brindle::GameObject* skills = SkillPanel.Get()) {
        for (const ClonePtr<SkillModel>& skill : _model->Skills) {
            brindle::GameObject* miniature = _uiFactory->Create(FactoryDescriptionBuilder::Object(EFactoryType::UI)
                                                                    .Template(MINIATURE_TEMPLATE)
                                                                    .Parent(skills)
                                                                    .Model(skill)
                                                                    .Build());
            // The icon is taken to be the miniature's first child; a miniature without children
            // stays as it was created.
            if (!miniature || miniature->GetTransform().Children().empty()) continue;
            brindle::GameObject& icon = miniature->GetTransform().Children().front()->GetGameObject();
            if (auto* rect = icon.GetComponent<brindle::RectTransform>()) {
                // The chained assignment puts the pivot and both anchors at the centre, so the
                // scaling below grows the icon evenly around its middle: one 40 units wide is
                // drawn 60 wide.
                rect->Pivot = rect->AnchorMin = rect->AnchorMax = {0.5f, 0.5f};
            }
            icon.GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
        }
    }
    if (brindle::GameObject* panel = DefenderPanel.Get()) {
        // The template path is the folder followed by the kind, so each defender on offer needs a
        // figure template named exactly like its kind.
        brindle::GameObject* figure = _uiFactory->Create(FactoryDescriptionBuilder::Object(EFactoryType::UI)
                                                             .Template(std::string(FIGURES_FOLDER) + item->Kind)
                                                             .Parent(panel)
                                                             .Build());
        if (!figure) return;
        if (auto* rect = figure->GetComponent<brindle::RectTransform>()) {
            // Pivot and anchors share one point, halfway across at height zero, so the zero offset
            // below sets the figure on the middle of that edge of the panel, whatever its size.
            rect->Pivot = rect->AnchorMin = rect->AnchorMax = {0.5f, 0.0f};
            rect->SetAnchoredPosition({0, 0});
        }
        // The whole figure shows here, not a portrait cut from it.
        if (AvatarMaker* maker = figure->GetComponent<AvatarMaker>()) maker->Destroy();
    }
}

}  // namespace brindlemark
