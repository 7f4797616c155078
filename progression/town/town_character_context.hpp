#pragma once

namespace brindlemark {

class ICharacterView;
class ITimeService;

/// What a walker's states work on.
struct TownCharacterContext {
    ICharacterView* View = nullptr;
    const ITimeService* TimeService = nullptr;
    int AnimationSetup = 0;
};

}  // namespace brindlemark
