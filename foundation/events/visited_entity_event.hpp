#pragma once

#include "foundation/models/enums/e_entity_type.hpp"

#include <string>
#include <utility>

namespace brindlemark {

/// An info screen of a defender, weapon or spell was closed.
class VisitedEntityEvent {
public:
    VisitedEntityEvent(EEntityType entityType, bool insideShop, std::string kind)
        : EntityType(entityType), InsideShop(insideShop), Kind(std::move(kind)) {}

    EEntityType EntityType{};
    /// The info screen showed a buy button.
    bool InsideShop = false;
    std::string Kind;
};

}  // namespace brindlemark
