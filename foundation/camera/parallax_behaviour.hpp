#pragma once

#include "engine/core/vector3.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

#include <array>
#include <memory>
#include <vector>

namespace brindle {
class GameObject;
}

namespace brindlemark {

class CameraMovedEvent;
class CameraService;
class EventService;
class SubscriptionHolder;

/// Shifts up to four background layers with the camera: on every CameraMovedEvent layer i is placed at the local
/// position (d.x x SHIFTS_X[i], d.y x SHIFTS_Y[i], 0), d being the camera's move since injection. A layer that
/// follows the camera closely (0.9) looks far away. The layer objects sit at their parent's origin in the scene;
/// their art hangs below them.
class ParallaxBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    static constexpr std::array<float, 4> SHIFTS_X{0.9f, 0.6f, 0.4f, 0.2f};
    static constexpr std::array<float, 4> SHIFTS_Y{0.9f, 0.6f, 0.4f, 0.0f};

    /// The layers, farthest first (set in the scene); entries past the fourth and missing objects are skipped.
    std::vector<brindle::Ref<brindle::GameObject>> Layers;

    /// Resolves CameraService and EventService and keeps the camera's present position as the start.
    void Inject(brindle::Container& container) override;
    /// The same with explicit collaborators (both must outlive the component).
    void Inject(CameraService& cameraService, EventService& eventService);

protected:
    void OnDestroy() override;

private:
    bool handleCameraMoved(const CameraMovedEvent& e);

    brindle::Vector3 _cameraStartPosition;
    CameraService* _cameraService = nullptr;
    EventService* _eventService = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
};

}  // namespace brindlemark
