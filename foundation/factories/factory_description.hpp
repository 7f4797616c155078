#pragma once

#include "engine/core/vector3.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/factories/e_position_settings.hpp"

#include <any>
#include <optional>
#include <string>

namespace brindlemark {

/// What a factory is asked to make (built by FactoryDescriptionBuilder).
struct FactoryDescription {
    /// Resource path of the template ("Prefabs/ui/shop\\shop"); empty when a prototype is given or no path applies.
    std::string TemplateName;
    EPositionSettings PositionSettings = EPositionSettings::OverridePosition;
    /// Where to place the copy (see PositionSettings); none when not set.
    std::optional<brindle::Vector3> Position;
    /// Projectiles: what they fly at.
    brindle::Ref<brindle::GameObject> Target;
    /// Where the copy is attached; none: at the scene root.
    brindle::Ref<brindle::GameObject> Parent;
    /// An existing object to copy instead of a template resource.
    brindle::Ref<brindle::GameObject> Prototype;
    /// Handed to every IModelHolder component of the copy's root object (may be empty).
    std::any Model;
    /// The kind; also the pool key.
    std::string Kind;
};

}  // namespace brindlemark
