#pragma once

#include "foundation/models/skill_model.hpp"
#include "foundation/util/clone_ptr.hpp"
#include "ui/tower_menu/tower_menu_defender_info_view_static_content.hpp"

#include <string>
#include <vector>

namespace brindlemark {

/// The defender info window as its presenter drives it.
class ITowerMenuDefenderInfoView {
public:
    virtual ~ITowerMenuDefenderInfoView() = default;

    virtual void UpdateStaticContent(const TowerMenuDefenderInfoViewStaticContent& content) = 0;
    virtual void UpdateHealthBar(int value, int maxValue) = 0;
    /// time: seconds to full health.
    virtual void UpdateHealingCaption(int time, bool enabled) = 0;
    /// One line per skill, in order.
    virtual void UpdateSkills(const std::vector<ClonePtr<SkillModel>>& skills) = 0;
    virtual void EnableHealButtons(bool enabled) = 0;
    virtual void EnableUpgradeButton(bool enabled) = 0;
    virtual void UpdateAvatar(const std::string& kind) = 0;
    /// cost: scrolls of an instant heal; enough: the player has them.
    virtual void UpdateHealScrolls(int cost, bool enough) = 0;
};

}  // namespace brindlemark
