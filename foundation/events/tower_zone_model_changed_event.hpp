#pragma once

#include "foundation/events/e_tower_zone_model_change_type.hpp"
#include "foundation/models/tower_zone_model.hpp"

#include <utility>

namespace brindlemark {

/// A defender was assigned to or removed from a floor.
class TowerZoneModelChangedEvent {
public:
    TowerZoneModelChangedEvent(brindlemark::TowerZoneModel towerZoneModel, ETowerZoneModelChangeType changeType)
        : TowerZoneModel(std::move(towerZoneModel)), ChangeType(changeType) {}

    brindlemark::TowerZoneModel TowerZoneModel;
    /// Always Assignment.
    ETowerZoneModelChangeType ChangeType{};
};

}  // namespace brindlemark
