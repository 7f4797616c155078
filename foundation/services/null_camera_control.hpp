#pragma once

#include "foundation/services/i_camera_control.hpp"

namespace brindlemark {

/// A camera control without a camera: keeps what it is told (no limits) and answers point filtering. Used where
/// no camera service is bound (tests, tools, a scene without a camera).
class NullCameraControl : public ICameraControl {
public:
    bool EnablePtz() const override { return _enablePtz; }
    void SetEnablePtz(bool enabled) override { _enablePtz = enabled; }
    bool PhaseMoving() const override { return _phaseMoving; }
    void SetPhaseMoving(bool moving) override { _phaseMoving = moving; }
    brindle::Vector3 DesiredPosition() const override { return _desiredPosition; }
    void SetDesiredPosition(brindle::Vector3 position) override { _desiredPosition = position; }
    float CurrentOrthographicSize() const override { return _size; }
    void SetCurrentOrthographicSize(float size) override { _size = size; }
    brindle::FilterMode FilterMode() const override { return brindle::FilterMode::Point; }
    /// Counts the calls.
    void GoToTown() override { ++_townVisits; }
    int TownVisits() const { return _townVisits; }

private:
    bool _enablePtz = true;
    bool _phaseMoving = false;
    brindle::Vector3 _desiredPosition;
    float _size = 270.0f;
    int _townVisits = 0;
};

}  // namespace brindlemark
