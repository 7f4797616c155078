#pragma once

#include "foundation/models/enums/e_quality.hpp"

namespace brindlemark {

/// The content panel of a camp-shop card: a defender, a weapon or a spell offer.
class IShopCardContent {
public:
    virtual ~IShopCardContent() = default;

    /// The frame the card gets.
    virtual EQuality GetQuality() const = 0;
    /// The castle level the lock text names: the level-1 balance model's PlayerLevel.
    virtual int GetUnlockLevel() const = 0;
    /// Hides what a locked card does not show.
    virtual void InitLock() = 0;
};

}  // namespace brindlemark
