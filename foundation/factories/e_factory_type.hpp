#pragma once

#include <string_view>

namespace brindlemark {

/// What a factory description makes; each type has its template folder under "Prefabs/".
enum class EFactoryType {
    Enemy = 0,
    Defender = 1,
    Bullet = 2,
    TowerFloor = 3,
    UI = 4,
    TowerBack = 5,
    FX = 6,
    Town = 7
};

/// The template folder of a factory type ("enemies", "ui", ...); empty for TowerBack, which has none.
constexpr std::string_view FactoryFolder(EFactoryType type) {
    switch (type) {
        case EFactoryType::Enemy:
            return "enemies";
        case EFactoryType::Defender:
            return "defenders";
        case EFactoryType::Bullet:
            return "bullets";
        case EFactoryType::TowerFloor:
            return "tower";
        case EFactoryType::UI:
            return "ui";
        case EFactoryType::TowerBack:
            return "";
        case EFactoryType::FX:
            return "fx";
        case EFactoryType::Town:
            return "town";
    }
    return "";
}

}  // namespace brindlemark
