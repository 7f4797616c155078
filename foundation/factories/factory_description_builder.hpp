#pragma once

#include "engine/core/vector3.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/factories/e_factory_type.hpp"
#include "foundation/factories/e_position_settings.hpp"
#include "foundation/factories/factory_description.hpp"
#include "foundation/factories/i_factory_description_builder.hpp"

#include <any>
#include <optional>
#include <string>
#include <string_view>

namespace brindlemark {

struct DefenderModel;
struct EnemyModel;
class TowerZoneModel;

/// Fluent description of an object to make: start with Object, Prototype or FromModel, set what applies, Build.
///
/// Template paths (Build), in order of precedence: a prototype gives no path; an explicit Template name gives
/// "Prefabs/<folder>/<name>" with the name lower-cased; otherwise by type: Enemy
/// "Prefabs/enemies/<race>/Level_<level>/<type>_<kind>", Defender and Bullet "Prefabs/<folder>/<kind>",
/// TowerFloor "Prefabs/tower/<type>_<kind>", TowerBack "Prefabs/Tower/TowerBackPart"; UI, FX and Town without a
/// name have no path. Kinds, race and type words keep their case (resource lookup ignores case).
class FactoryDescriptionBuilder : public IFactoryDescriptionBuilder {
public:
    /// A builder of that factory type.
    static FactoryDescriptionBuilder Object(EFactoryType factoryType);
    /// A builder that copies an existing object.
    static FactoryDescriptionBuilder Prototype(brindle::GameObject* prototype);
    /// Type Enemy: race and type words, kind and level from the model; the model (a copy) is handed on.
    static FactoryDescriptionBuilder FromModel(const EnemyModel& model);
    /// Type Defender: kind from the model; the model (a copy) is handed on.
    static FactoryDescriptionBuilder FromModel(const DefenderModel& model);
    /// Type TowerFloor: type word from the zone type, kind = the floor's level; the model (a copy) is handed on.
    static FactoryDescriptionBuilder FromModel(const TowerZoneModel& model);

    /// An explicit template name (stored lower-cased); screen keys keep their backslash.
    FactoryDescriptionBuilder& Template(std::string_view name);
    FactoryDescriptionBuilder& Kind(std::string kind);
    /// The model handed to IModelHolder components (a value, or a std::shared_ptr for shared records).
    FactoryDescriptionBuilder& Model(std::any model);
    FactoryDescriptionBuilder& Target(brindle::GameObject* target);
    FactoryDescriptionBuilder& Parent(brindle::GameObject* parent);
    FactoryDescriptionBuilder& PositionStyle(EPositionSettings settings);
    FactoryDescriptionBuilder& AtPosition(brindle::Vector3 position);
    /// Position style UseTemplatePosition.
    FactoryDescriptionBuilder& UseDefaultTemplatePosition();
    /// Moves the position to where shots leave the shooter: the view's bullet marker, unless that is the zero
    /// vector (then the position is unchanged). View is the character view of the battle (GetBulletMarker()).
    template <class View>
    FactoryDescriptionBuilder& Attacker(const View& view) {
        return BulletMarker(view.GetBulletMarker());
    }
    /// The position becomes marker unless it is the zero vector.
    FactoryDescriptionBuilder& BulletMarker(brindle::Vector3 marker);
    /// Mortar kinds ("mortar-1" to "mortar-6") move the already-set position by their muzzle offset and set its z
    /// to 0; other kinds, and a builder without a position, are unchanged.
    FactoryDescriptionBuilder& WeaponEffectPosition(std::string_view modelKind);

    FactoryDescription Build() const override;

private:
    explicit FactoryDescriptionBuilder(EFactoryType type) : _factoryType(type) {}
    std::string templatePath() const;

    EFactoryType _factoryType;
    std::string _templateName;
    std::string _race;
    std::string _type;
    std::string _kind;
    int _level = 0;
    std::optional<brindle::Vector3> _position;
    EPositionSettings _positionSettings = EPositionSettings::OverridePosition;
    brindle::Ref<brindle::GameObject> _target;
    std::any _model;
    brindle::Ref<brindle::GameObject> _parent;
    brindle::Ref<brindle::GameObject> _prototype;
};

}  // namespace brindlemark
