#pragma once

#include "engine/core/color.hpp"
#include "engine/core/rect.hpp"
#include "engine/core/vector2.hpp"
#include "engine/core/vector3.hpp"
#include "engine/scene/component.hpp"

#include <string_view>

namespace brindle {

class Scene;
class TypeRegistry;

/// An orthographic camera looking at the x-y plane of the world (y upwards) from its object's position; the
/// rotation of its object is ignored. It shows `OrthographicSize` world units above and below its centre; the
/// width follows the screen's proportions.
///
/// Screen points are output pixels with the origin at the top-left corner and y downwards (the convention of
/// touches and draw lists). The render system sets the screen size every frame; until then it is 1920 x 1080.
class Camera final : public Component {
public:
    /// The tag of the camera that draws the world when there are several.
    static constexpr std::string_view MAIN_CAMERA_TAG = "MainCamera";

    /// The enabled camera tagged MAIN_CAMERA_TAG on an active object, else the first enabled camera (the first in
    /// the scene's depth-first order, of several); none when the scene has no such camera. Reads the scene's
    /// CameraRegistry: no walk of the scene, so it may be called every frame.
    static Camera* FindMain(const Scene& scene);

    /// Half the visible height in world units (default 270). Values of 0 or less are refused (kept as they were).
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size);

    /// The colour the frame is cleared to before the world is drawn (default dark blue-grey).
    Color BackgroundColor() const { return background; }
    void SetBackgroundColor(Color color) { background = color; }

    /// The output size in pixels.
    int PixelWidth() const { return pixelWidth; }
    int PixelHeight() const { return pixelHeight; }
    /// Width / height of the output.
    float Aspect() const { return static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight); }
    /// Set by the render system (and tests); sizes below 1 become 1.
    void SetScreenSize(int width, int height);

    /// Screen pixels per world unit at the current size.
    float PixelsPerUnit() const { return static_cast<float>(pixelHeight) / (2.0f * orthographicSize); }

    /// The world point under a screen point, at the camera's z (the origin of the camera's ray there).
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    /// The screen point of a world point; z is the world point's distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The world rectangle the camera shows (lower-left corner and size).
    Rect VisibleWorldRect() const;

private:
    friend void registerRenderTypes(TypeRegistry& registry);

    void OnEnable() override;
    void OnDisable() override;

    float orthographicSize = 270.0f;
    Color background{0.16f, 0.17f, 0.23f, 1.0f};
    int pixelWidth = 1920;
    int pixelHeight = 1080;
};

}  // namespace brindle
