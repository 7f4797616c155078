#pragma once

#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/camera/camera_zones_behaviour.hpp"

#include <array>

namespace brindlemark::test {

/// One zone rectangle: centre and size in world units.
struct ZoneRect {
    float x, y, width, height;
};

/// Battle ground, tower, town square and two town stretches; the rail rises 20 units per town stretch.
inline constexpr std::array<ZoneRect, 5> ZONES{{
    {520, 310, 1040, 540},
    {1300, 310, 520, 540},
    {1820, 310, 520, 540},
    {2340, 330, 520, 540},
    {2782, 350, 364, 540},
}};

/// A scene with a camera, a camera visible rectangle (lower-left corner at the origin) and the camera zones.
struct CameraTestScene {
    explicit CameraTestScene(int screenWidth = 1920, int screenHeight = 1080, float visibleHeight = 640.0f) {
        brindle::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject.GetTransform().SetPosition({1300, 310, -10});
        camera = &cameraObject.AddComponent<brindle::Camera>();
        camera->SetScreenSize(screenWidth, screenHeight);

        visibleRect = &scene.CreateGameObject("CameraVisibleRect").AddComponent<brindle::RectTransform>();
        visibleRect->Pivot = {0, 0};
        visibleRect->SizeDelta = {2964, visibleHeight};

        brindle::GameObject& zonesObject = scene.CreateGameObject("CameraZones");
        for (const ZoneRect& r : ZONES) {
            brindle::GameObject& child = scene.CreateGameObject("Zone", &zonesObject);
            child.GetTransform().SetPosition({r.x, r.y, 0});
            child.AddComponent<brindle::RectTransform>().SizeDelta = {r.width, r.height};
        }
        // Added after its children, as a scene template has them when the zones wake.
        zones = &zonesObject.AddComponent<CameraZonesBehaviour>();
    }

    brindle::Scene scene;
    brindle::Camera* camera = nullptr;
    brindle::RectTransform* visibleRect = nullptr;
    CameraZonesBehaviour* zones = nullptr;
};

}  // namespace brindlemark::test
