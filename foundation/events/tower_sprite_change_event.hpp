#pragma once

namespace brindlemark {

/// The tower picture level to show.
class TowerSpriteChangeEvent {
public:
    explicit TowerSpriteChangeEvent(int newSpriteIndex) : NewSpriteIndex(newSpriteIndex) {}

    int NewSpriteIndex = 0;
};

}  // namespace brindlemark
