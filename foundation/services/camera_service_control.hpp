/*
 * Passes each ICameraControl call straight to a CameraService, so that callers can depend on the
 * interface alone. It keeps no state besides the reference, which means a value written here is at
 * once what other users of the same service read. Create builds it around the container's
 * CameraService.
 */
#pragma once

#include "engine/di/container.hpp"
#include "foundation/camera/camera_service.hpp"
#include "foundation/services/i_camera_control.hpp"

#include <memory>

namespace brindlemark {

/// The camera service as the screen stack, the input and the factories see it.
class CameraServiceControl final : public ICameraControl {
public:
    /// camera must outlive the adapter.
    explicit CameraServiceControl(CameraService& camera) : _camera(camera) {}
    /// Container factory: the bound CameraService.
    static std::unique_ptr<CameraServiceControl> Create(brindle::Container& container) {
        return std::make_unique<CameraServiceControl>(container.Resolve<CameraService>());
    }

    bool EnablePtz() const override { return _camera.EnablePtz(); }
    void SetEnablePtz(bool enabled) override { _camera.SetEnablePtz(enabled); }
    // PhaseMoving is a plain data member of the service, so reading or writing it runs no service
    // code, unlike the calls around it.
    bool PhaseMoving() const override { return _camera.PhaseMoving; }
    void SetPhaseMoving(bool moving) override { _camera.PhaseMoving = moving; }
    brindle::Vector3 DesiredPosition() const override { return _camera.DesiredPosition(); }
    void SetDesiredPosition(brindle::Vector3 position) override { _camera.SetDesiredPosition(position); }
    float CurrentOrthographicSize() const override { return _camera.CurrentOrthographicSize(); }
    void SetCurrentOrthographicSize(float size) override { _camera.SetCurrentOrthographicSize(size); }
    brindle::FilterMode FilterMode() const override { return _camera.FilterMode(); }
    void GoToTown() override { _camera.GoToTown(); }

private:
    CameraService& _camera;
};

}  // namespace brindlemark
