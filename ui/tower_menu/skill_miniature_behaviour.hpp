#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/factories/i_model_holder.hpp"

#include <any>
#include <string>

namespace brindle {
class Image;
}

namespace brindlemark {

/// A skill's icon on a camp-shop defender card ("TowerMenu\SkillMiniature"). Its model is a
/// ClonePtr<SkillModel>; the icons are sprite keys.
class SkillMiniatureBehaviour : public brindle::Component, public IModelHolder {
public:
    brindle::Ref<brindle::Image> Icon;
    std::string MortarIcon;
    std::string RifleIcon;
    std::string BallistaIcon;
    std::string BowIcon;
    std::string ElementalIcon;
    std::string ArmorPenetrationIcon;
    std::string StunIcon;

    /// Sets the icon of the skill's class; a health skill, another class or none leaves it.
    void SetModel(const std::any& model) override;
};

}  // namespace brindlemark
