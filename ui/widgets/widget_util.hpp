#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

#include <string>

namespace brindle {
class Image;
class Text;
}  // namespace brindle

namespace brindlemark {

/// Setters for the widgets that screens and cards reach through their template references. A reference that the
/// template leaves empty, or whose object is gone, is skipped, so a screen works with a template that lacks a
/// widget. Main thread only.
class WidgetUtil {
public:
    /// Shows or hides the widget's whole object with its children.
    static void SetActive(const brindle::Ref<brindle::GameObject>& object, bool active) {
        if (brindle::GameObject* o = object.Get()) o->SetActive(active);
    }
    template <class C>
    static void SetActive(const brindle::Ref<C>& widget, bool active) {
        if (C* c = widget.Get()) c->GetGameObject().SetActive(active);
    }
    /// True when the widget's object exists and is active itself (its parents aside).
    template <class C>
    static bool IsActive(const brindle::Ref<C>& widget) {
        const C* c = widget.Get();
        return c && c->GetGameObject().ActiveSelf();
    }

    /// Switches the component alone on or off: an image or text stops drawing, a button stops taking presses;
    /// its object and children stay as they are.
    template <class C>
    static void SetEnabled(const brindle::Ref<C>& component, bool enabled) {
        if (C* c = component.Get()) c->SetEnabled(enabled);
    }
    /// True when the component exists and is switched on.
    template <class C>
    static bool IsEnabled(const brindle::Ref<C>& component) {
        const C* c = component.Get();
        return c && c->Enabled();
    }

    static void SetText(const brindle::Ref<brindle::Text>& text, const std::string& value);
    /// Points the image at a sprite by its asset key; an empty key leaves the image as it is.
    static void SetSprite(const brindle::Ref<brindle::Image>& image, const std::string& spriteKey);
};

}  // namespace brindlemark
