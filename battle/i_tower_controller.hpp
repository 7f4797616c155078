#pragma once

namespace brindlemark {

/// The tower as start-up sees it. The tower's scene component implements it and is registered with the container
/// under this interface; until one is, start-up goes on without a tower.
class ITowerController {
public:
    virtual ~ITowerController() = default;

    /// Builds the tower from the loaded player model (GameModelService::PlayerModel). Called once per completed
    /// player-model load, on the main thread.
    virtual void Initialize() = 0;
};

}  // namespace brindlemark
