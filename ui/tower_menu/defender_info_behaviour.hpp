#pragma once

#include "engine/core/color.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/models/defender_model.hpp"
#include "foundation/models/defender_persistent_model.hpp"
#include "ui/tower_menu/i_tower_menu_defender_info_view.hpp"
#include "ui/tower_menu/info_window_behaviour.hpp"
#include "ui/tower_menu/tower_menu_defender_info_presenter.hpp"

#include <memory>
#include <optional>

namespace brindle {
class Button;
class Image;
class Slider;
class Text;
}  // namespace brindle

namespace brindlemark {

class BalanceService;
class DefendersManager;
class LocalizationService;
class UiFactory;

/// The defender info window "TowerMenu\DefenderInfo" (parameter TowerMenuDefenderInfoParams): name, level,
/// battle record, health with the regeneration countdown and the instant heal, the skills and the portrait; for
/// a shop offer the price and the buy button instead of the heal and upgrade buttons. Its logic is the
/// presenter's; this is the view.
class DefenderInfoBehaviour : public InfoWindowBehaviour, public ITowerMenuDefenderInfoView {
public:
    static constexpr const char* KEY = "TowerMenu\\DefenderInfo";

    brindle::Ref<brindle::Image> Avatar;
    brindle::Ref<brindle::Text> NameLabel;
    brindle::Ref<brindle::Text> LevelLabel;
    brindle::Ref<brindle::Text> KillsLabel;
    brindle::Ref<brindle::Text> BattlesLabel;
    brindle::Ref<brindle::Slider> HealthBar;
    brindle::Ref<brindle::Text> HpText;
    brindle::Ref<brindle::Text> HealText;
    brindle::Ref<brindle::Text> DescriptionLabel;
    /// Parent of the skill lines.
    brindle::Ref<brindle::GameObject> SkillPanel;
    brindle::Ref<brindle::Text> ScrollsText;
    brindle::Ref<brindle::Image> ScrollImage;
    brindle::Ref<brindle::Image> BannerImage;
    brindle::Ref<brindle::GameObject> HealButton;
    /// Not driven.
    brindle::Ref<brindle::GameObject> AdHealButton;
    brindle::Ref<brindle::GameObject> UpgradeButton;
    /// Colours of the heal price.
    brindle::Color DefaultColor = brindle::Color::White();
    brindle::Color NotEnoughColor = brindle::Color::White();

    /// Colours of the health text below and at the maximum.
    static constexpr brindle::Color WOUNDED_COLOR{165 / 255.0f, 56 / 255.0f, 31 / 255.0f, 1.0f};
    static constexpr brindle::Color HEALTHY_COLOR{62 / 255.0f, 145 / 255.0f, 27 / 255.0f, 1.0f};

    DefenderInfoBehaviour();
    ~DefenderInfoBehaviour() override;

    /// Also resolves the localisation, the UI factory, the defenders manager and the balance; publishes the
    /// tutorial trigger of the window.
    void Inject(brindle::Container& container) override;
    /// The wall clock regeneration is counted on (tests); set before the window initialises.
    void SetClock(TowerMenuDefenderInfoPresenter::Clock clock) { _clock = std::move(clock); }

    void HandleBackButtonClick();
    void HandleHealButton();
    void HandleUpgradeButton();
    void HandlePressBuyButton();

    void UpdateStaticContent(const TowerMenuDefenderInfoViewStaticContent& content) override;
    void UpdateHealthBar(int value, int maxValue) override;
    void UpdateHealingCaption(int time, bool enabled) override;
    void UpdateSkills(const std::vector<ClonePtr<SkillModel>>& skills) override;
    void EnableHealButtons(bool enabled) override;
    void EnableUpgradeButton(bool enabled) override;
    void UpdateAvatar(const std::string& kind) override;
    void UpdateHealScrolls(int cost, bool enough) override;

    /// The presenter; none before the window initialised or when it was opened without a parameter.
    TowerMenuDefenderInfoPresenter* Presenter() const { return _presenter.get(); }

protected:
    void handleInitialize() override;
    void handleDestroy() override;
    void Update() override;

private:
    std::unique_ptr<TowerMenuDefenderInfoPresenter> _presenter;
    const LocalizationService* _localizationService = nullptr;
    UiFactory* _uiFactory = nullptr;
    DefendersManager* _defendersManager = nullptr;
    const BalanceService* _balanceService = nullptr;
    TowerMenuDefenderInfoPresenter::Clock _clock;
    std::optional<DefenderModel> _model;
    std::optional<DefenderPersistentModel> _persistent;
};

}  // namespace brindlemark
