#pragma once

#include <string>
#include <utility>

namespace brindlemark {

/// A camp-shop item of this kind was bought.
class EntityPurchasedEvent {
public:
    explicit EntityPurchasedEvent(std::string kind) : Kind(std::move(kind)) {}

    std::string Kind;
};

}  // namespace brindlemark
