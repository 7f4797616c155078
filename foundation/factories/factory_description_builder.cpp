/*
 * Gathers what a new object needs through chained setters and turns it into a FactoryDescription.
 * A static starter picks the factory type and, for a model, fills in the words its template path
 * is made of; the setters then overwrite single fields and return the same builder. The path is
 * derived only in Build, from whatever the fields hold by then. WeaponEffectPosition has to follow
 * AtPosition or BulletMarker, because it shifts the position already set.
 */
#include "foundation/factories/factory_description_builder.hpp"

#include "foundation/models/defender_model.hpp"
#include "foundation/models/enemy_model.hpp"
#include "foundation/models/tower_zone_model.hpp"

#include <array>
#include <utility>

namespace brindlemark {
namespace {

// Changes only A to Z, whatever the locale; digits, separators and non-ASCII bytes pass through,
// so "Shop\Main" becomes "shop\main".
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// These words become part of enemy template paths, so a changed spelling changes which resource is
// looked up.
std::string_view enemyTypeWord(EEnemyType type) {
    switch (type) {
        case EEnemyType::Melee:
            return "Melee";
        case EEnemyType::Ranged:
            return "Ranged";
        case EEnemyType::Support:
            return "Support";
        case EEnemyType::Chargable:
            return "Chargable";
    }
    return "";
}

std::string_view floorTypeWord(EZoneType type) {
    switch (type) {
        case EZoneType::Mortar:
            return "MortarFloor";
        case EZoneType::Ballista:
            return "BallistaFloor";
        case EZoneType::Rifle:
            return "RifleFloor";
        case EZoneType::Bow:
            return "BowFloor";
    }
    return "";
}

struct MuzzleOffset {
    std::string_view kind;
    float x;
    float y;
};

// Where the flash of each mortar leaves its barrel, relative to the shot's position.
constexpr std::array<MuzzleOffset, 6> MORTAR_OFFSETS{{
    {"mortar-1", -12.0f, 19.0f},
    {"mortar-2", -12.0f, 19.0f},
    {"mortar-3", -12.0f, 29.0f},
    {"mortar-4", -14.0f, 21.0f},
    {"mortar-5", -12.0f, 21.0f},
    {"mortar-6", -20.0f, 24.0f},
}};

}  // namespace

FactoryDescriptionBuilder FactoryDescriptionBuilder::Object(EFactoryType factoryType) {
    return FactoryDescriptionBuilder(factoryType);
}

FactoryDescriptionBuilder FactoryDescriptionBuilder::Prototype(brindle::GameObject* prototype) {
    // The UI type matters only when prototype is null: Build then asks templatePath, which gives
    // an empty path for UI unless Template was called.
    FactoryDescriptionBuilder builder(EFactoryType::UI);
    builder._prototype = prototype;
    return builder;
}

FactoryDescriptionBuilder FactoryDescriptionBuilder::FromModel(const EnemyModel& model) {
    FactoryDescriptionBuilder builder(EFactoryType::Enemy);
    builder._race = model.Race == EEnemyRace::Human ? "Human" : "";
    builder._type = enemyTypeWord(model.Type);
    builder._model = model;
    builder._kind = model.Kind;
    builder._level = model.Level;
    return builder;
}

FactoryDescriptionBuilder FactoryDescriptionBuilder::FromModel(const DefenderModel& model) {
    FactoryDescriptionBuilder builder(EFactoryType::Defender);
    builder._model = model;
    builder._kind = model.Kind;
    return builder;
}

FactoryDescriptionBuilder FactoryDescriptionBuilder::FromModel(const TowerZoneModel& model) {
    FactoryDescriptionBuilder builder(EFactoryType::TowerFloor);
    builder._model = model;
    builder._type = floorTypeWord(model.ZoneType);
    // The level takes the place of a kind, so a Bow floor of level 3 gets the path
    // "Prefabs/tower/BowFloor_3".
    builder._kind = std::to_string(model.Level);
    return builder;
}

FactoryDescriptionBuilder& FactoryDescriptionBuilder::Template(std::string_view name) {
    _templateName = lowerAscii(name);
    return *this;
}

FactoryDescriptionBuilder& FactoryDescriptionBuilder::Kind(std::string kind) {
    _kind = std::move(kind);
    return *this;
}

FactoryDescriptionBuilder& FactoryDescriptionBuilder::Model(std::any model) {
    _model = std::move(model);
    return *this;
}

FactoryDescriptionBuilder& FactoryDescriptionBuilder::Target(brindle::GameObject* target) {
    _target = target;
    return *this;
}

FactoryDescriptionBuilder& FactoryDescriptionBuilder::Parent(brindle::GameObject* parent) {
    _parent = parent;
    return *this;
}

FactoryDescriptionBuilder& FactoryDescriptionBuilder::PositionStyle(EPositionSettings settings) {
    _positionSettings = settings;
    return *this;
}

FactoryDescriptionBuilder& FactoryDescriptionBuilder::AtPosition(brindle::Vector3 position) {
    _position = position;
    return *this;
}

FactoryDescriptionBuilder& FactoryDescriptionBuilder::UseDefaultTemplatePosition() {
    _positionSettings = EPositionSettings::UseTemplatePosition;
    return *this;
}

FactoryDescriptionBuilder& FactoryDescriptionBuilder::BulletMarker(brindle::Vector3 marker) {
    // The zero vector counts as no marker, so a position from an earlier AtPosition survives.
    if (marker != brindle::Vector3::Zero()) _position = marker;
    return *this;
}

FactoryDescriptionBuilder& FactoryDescriptionBuilder::WeaponEffectPosition(std::string_view modelKind) {
    if (!_position) return *this;
    for (const MuzzleOffset& offset : MORTAR_OFFSETS) {
        if (offset.kind != modelKind) continue;
        // A shot at (100, 50, 5) from "mortar-4" moves to (86, 71, 0). The offset is added to the
        // stored position, so a second call would shift it again.
        _position = brindle::Vector3(_position->x + offset.x, _position->y + offset.y, 0.0f);
        break;
    }
    return *this;
}

std::string FactoryDescriptionBuilder::templatePath() const {
    const std::string folder(FactoryFolder(_factoryType));
    // An explicit name wins over the kind, race and level, even when the builder came from a
    // model.
    if (!_templateName.empty()) return "Prefabs/" + folder + "/" + _templateName;
    switch (_factoryType) {
        case EFactoryType::Enemy:
            // A human Melee enemy of level 2 and kind "a" gives
            // "Prefabs/enemies/Human/Level_2/Melee_a".
            return "Prefabs/" + folder + "/" + _race + "/Level_" + std::to_string(_level) + "/" + _type + "_" + _kind;
        case EFactoryType::Defender:
        case EFactoryType::Bullet:
            return "Prefabs/" + folder + "/" + _kind;
        case EFactoryType::TowerFloor:
            return "Prefabs/" + folder + "/" + _type + "_" + _kind;
        case EFactoryType::TowerBack:
            // Spelled out in full because FactoryFolder returns an empty folder for this type.
            return "Prefabs/Tower/TowerBackPart";
        case EFactoryType::UI:
        case EFactoryType::FX:
        case EFactoryType::Town:
            return "";
    }
    return "";
}

// Copies the fields and leaves the builder unchanged, so it can be adjusted and built again. A
// model given by value is copied into each description, while one given as a std::shared_ptr stays
// shared between them.
FactoryDescription FactoryDescriptionBuilder::Build() const {
    FactoryDescription description;
    if (!_prototype) description.TemplateName = templatePath();
    description.PositionSettings = _positionSettings;
    description.Position = _position;
    description.Target = _target;
    description.Parent = _parent;
    description.Prototype = _prototype;
    description.Model = _model;
    description.Kind = _kind;
    return description;
}

}  // namespace brindlemark
