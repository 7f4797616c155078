/*
 * Converts between output pixels and world units, and lists the camera in its scene's
 * CameraRegistry while it is enabled, which is where FindMain looks. The conversions share the
 * object's position and PixelsPerUnit; the setters keep the view size and both screen sides
 * positive, as the divisions need.
 */
#include "engine/render/camera.hpp"

#include "engine/core/log.hpp"
#include "engine/render/camera_registry.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <string>

namespace brindle {

Camera* Camera::FindMain(const Scene& scene) {
    const CameraRegistry* cameras = CameraRegistry::Of(scene);
    return cameras ? cameras->Main() : nullptr;
}

void Camera::OnEnable() { GetScene().Extension<CameraRegistry>().Add(*this); }

void Camera::OnDisable() {
    if (CameraRegistry* cameras = CameraRegistry::Of(GetScene())) cameras->Remove(*this);
}

void Camera::SetOrthographicSize(float size) {
    // The negated test also refuses NaN, which `size <= 0` would let through.
    if (!(size > 0.0f)) {
        Log::Warning("Camera '" + GetGameObject().Name() + "': orthographic size " + std::to_string(size) +
                     " refused; it stays " + std::to_string(orthographicSize));
        return;
    }
    orthographicSize = size;
}

void Camera::SetScreenSize(int width, int height) {
    pixelWidth = std::max(width, 1);
    pixelHeight = std::max(height, 1);
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    const Vector3 centre = GetTransform().Position();
    const float unitsPerPixel = 1.0f / PixelsPerUnit();
    const float dx = screen.x - static_cast<float>(pixelWidth) * 0.5f;
    const float dy = screen.y - static_cast<float>(pixelHeight) * 0.5f;
    // At the default sizes a pixel is 0.5 units, so with the camera at the origin screen point
    // (1160, 340) gives dx 200, dy -200 and world point (100, 100). Subtracting dy turns y
    // upwards.
    return {centre.x + dx * unitsPerPixel, centre.y - dy * unitsPerPixel, centre.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 centre = GetTransform().Position();
    const float ppu = PixelsPerUnit();
    return {static_cast<float>(pixelWidth) * 0.5f + (world.x - centre.x) * ppu,
            static_cast<float>(pixelHeight) * 0.5f - (world.y - centre.y) * ppu, world.z - centre.z};
}

Rect Camera::VisibleWorldRect() const {
    const Vector3 centre = GetTransform().Position();
    const float halfHeight = orthographicSize;
    // By default 270 * 1920 / 1080 = 480, so the rectangle is 960 by 540 units.
    const float halfWidth = orthographicSize * Aspect();
    return {centre.x - halfWidth, centre.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
}

}  // namespace brindle
