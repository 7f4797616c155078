#pragma once

#include "engine/core/color.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/ui_draw_context.hpp"

namespace brindle {

class RectTransform;
class SpriteLibrary;

/// Base of the visible interface elements (images, texts). A graphic draws inside its object's RectTransform,
/// tinted by Tint and by the alpha of the canvas groups above it, in hierarchy order (later siblings and children
/// on top). With RaycastTarget it takes pointer rays: the topmost such graphic under a point receives the events.
class Graphic : public Component {
public:
    /// Multiplied into what is drawn; alpha 0 hides the graphic but it still takes rays.
    Color Tint = Color::White();
    /// Whether pointer rays stop at this graphic.
    bool RaycastTarget = true;
    /// A second tint that widgets set to show their state (a pressed or disabled button); white by default and
    /// not part of templates.
    Color StateTint = Color::White();

    /// The object's RectTransform (added at creation when missing).
    RectTransform* GetRectTransform() const;

    /// Adds the graphic's commands; `world` maps its local space to canvas world space, `alpha` is the product
    /// of the canvas groups' alphas above it. Called by the canvas pass.
    virtual void Draw(UiDrawContext& context, const UiMatrix& world, float alpha) = 0;
    /// Whether a point in local space hits the graphic (default: inside the rectangle).
    virtual bool HitsLocalPoint(Vector2 local) const;
    /// Loads what the graphic names by key before it is drawn; `library` is the canvas system's (may be none).
    virtual void PrepareDraw(SpriteLibrary* /*library*/) {}

protected:
    void Awake() override;
    /// Tint x StateTint with the alpha of the groups above.
    Color DrawnColor(float alpha) const;

private:
    // Looked up again only when the one found is gone (ray tests ask for it on every element).
    mutable Ref<RectTransform> rect;
};

}  // namespace brindle
