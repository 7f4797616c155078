#pragma once

#include "battle/tower/defence_zone_behaviour.hpp"
#include "battle/ui/defence_zone_selector_behaviour.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "foundation/factories/factory_description.hpp"
#include "foundation/factories/i_factory.hpp"
#include "tests/support/battle_stage.hpp"

#include <string>
#include <vector>

namespace brindlemark::testing {

/// Makes characters (the floors' defenders, the waves' enemies) as bare stage characters at the description's
/// position, with the description's model.
class CharacterFactory : public IFactory {
public:
    explicit CharacterFactory(BattleStage& stage) : _stage(stage) {}
    brindle::GameObject* Create(const FactoryDescription& description) override {
        CharacterBehaviour& c = _stage.character(description.Position.value_or(brindle::Vector3{}), description.Kind);
        c.SetModel(description.Model);
        return &c.GetGameObject();
    }

private:
    BattleStage& _stage;
};

/// The tower's factory for tests: floors get a DefenceZoneBehaviour; every other template, and every copy of a
/// prototype, gives a plain object with a sprite renderer (a copy is named like its prototype); a copy of a floor
/// selector is a bare selector.
class StageFactory : public IFactory {
public:
    explicit StageFactory(BattleStage& stage) : _stage(stage), _defenders(stage) {}

    brindle::GameObject* Create(const FactoryDescription& description) override {
        templates.push_back(description.TemplateName);
        brindle::GameObject* prototype = description.Prototype.Get();
        brindle::GameObject& go =
            _stage.scene.CreateGameObject(prototype ? prototype->Name() : description.TemplateName);
        if (brindle::GameObject* parent = description.Parent.Get())
            go.GetTransform().SetParent(&parent->GetTransform(), false);
        if (description.Position) go.GetTransform().SetLocalPosition(*description.Position);
        if (std::any_cast<DefenceZoneBehaviour::Record>(&description.Model)) {
            auto& zone = go.AddComponent<DefenceZoneBehaviour>();
            zone.Inject(_stage.events, _stage.models, _defenders, nullptr);
            zone.SetModel(description.Model);
        } else {
            go.AddComponent<brindle::SpriteRenderer>();
        }
        if (prototype && prototype->GetComponent<DefenceZoneSelectorBehaviour>())
            go.AddComponent<DefenceZoneSelectorBehaviour>().Inject(_stage.events, nullptr, nullptr, nullptr);
        return &go;
    }

    std::vector<std::string> templates;

private:
    BattleStage& _stage;
    CharacterFactory _defenders;
};

}  // namespace brindlemark::testing
