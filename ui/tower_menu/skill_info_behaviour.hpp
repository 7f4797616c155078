#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/factories/i_model_holder.hpp"
#include "foundation/models/skill_model.hpp"
#include "foundation/util/clone_ptr.hpp"

#include <any>
#include <string>

namespace brindle {
class Image;
class Text;
}  // namespace brindle

namespace brindlemark {

class LocalizationService;

/// One skill line of the defender info window ("TowerMenu\SkillInfo"): icon, localised description and value.
/// Its model is a ClonePtr<SkillModel>; the icons are sprite keys.
class SkillInfoBehaviour : public brindle::Component, public brindle::IInjectable, public IModelHolder {
public:
    brindle::Ref<brindle::Image> Icon;
    brindle::Ref<brindle::Text> Description;
    brindle::Ref<brindle::Text> Value;
    std::string MortarIcon;
    std::string RifleIcon;
    std::string BallistaIcon;
    std::string BowIcon;
    std::string ElementalIcon;
    std::string ArmorPenetrationIcon;
    std::string StunIcon;
    std::string HealthIcon;

    void Inject(brindle::Container& container) override;
    /// Shows the skill; a model of another class, or none, changes nothing.
    void SetModel(const std::any& model) override;
    /// Shows the kept skill again.
    void Refresh();

private:
    void setTexts(const std::string& icon, const std::string& description, const std::string& value);

    ClonePtr<SkillModel> _model;
    const LocalizationService* _localizationService = nullptr;
};

}  // namespace brindlemark
