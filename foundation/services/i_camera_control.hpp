#pragma once

#include "engine/core/vector3.hpp"
#include "engine/render/texture.hpp"

namespace brindlemark {

/// What the screen stack, the input and the factories ask of the camera service. The camera service implements
/// it and is bound with it as an interface; without one, users fall back to NullCameraControl.
class ICameraControl {
public:
    virtual ~ICameraControl() = default;

    /// Pan and zoom by touch allowed (true at start); the screen stack switches it off while a screen is open.
    virtual bool EnablePtz() const = 0;
    virtual void SetEnablePtz(bool enabled) = 0;
    /// A drag is in progress (set by the input while a finger pans the world).
    virtual bool PhaseMoving() const = 0;
    virtual void SetPhaseMoving(bool moving) = 0;
    /// Where the camera glides to, in world units. Setting it applies the camera's limits.
    virtual brindle::Vector3 DesiredPosition() const = 0;
    virtual void SetDesiredPosition(brindle::Vector3 position) = 0;
    /// The zoom the camera aims at: half the visible height in world units. Setting it applies the zoom limits.
    virtual float CurrentOrthographicSize() const = 0;
    virtual void SetCurrentOrthographicSize(float size) = 0;
    /// The sampling new sprites take.
    virtual brindle::FilterMode FilterMode() const = 0;
    /// Sends the camera back to the town's zone (the battle result panel, when it closes).
    virtual void GoToTown() = 0;
};

}  // namespace brindlemark
