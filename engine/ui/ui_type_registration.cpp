/*
 * Ties the text keys of templates to members of the widget components, one registration chain per
 * type. Fields that several widgets inherit from a common base are added by small helper
 * templates, which take the builder by reference so that the caller can go on adding the widget's
 * own fields. Enumerations go through tables of names and values, and padding through its own
 * FieldTraits. The keys are separate strings from the C++ names, so changing a key affects
 * existing templates while renaming a member does not.
 */
#include "engine/ui/ui_type_registration.hpp"

#include "engine/assets/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/pointer_event_relay.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/vertical_layout_group.hpp"

namespace brindle {

/// Padding as [left, right, top, bottom].
template <>
struct FieldTraits<LayoutPadding> {
    // The numbers go into a local array first, so a failed read returns false and leaves out as it
    // was. With [10, 20, 5, 0] the left padding is 10, the right 20, the top 5 and the bottom 0.
    static bool Read(const TemplateJson& j, LayoutPadding& out, std::string& error) {
        float v[4] = {0, 0, 0, 0};
        if (!field_detail::readNumbers(j, v, 4, 4, error)) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    // The order must stay the same as in Read, or padding would change sides when written and read
    // back.
    static TemplateJson Write(const LayoutPadding& p) {
        return TemplateJson::array({p.Left, p.Right, p.Top, p.Bottom});
    }
};

namespace {

// Shared by the layout groups and Text, so a name changed here changes for all of them. The table
// is filled during static initialisation; registering from another file's static initialiser could
// find it still empty.
const std::vector<std::pair<std::string, UiAlign>> ALIGNS = {
    {"UpperLeft", UiAlign::UpperLeft},   {"UpperCenter", UiAlign::UpperCenter},   {"UpperRight", UiAlign::UpperRight},
    {"MiddleLeft", UiAlign::MiddleLeft}, {"MiddleCenter", UiAlign::MiddleCenter}, {"MiddleRight", UiAlign::MiddleRight},
    {"LowerLeft", UiAlign::LowerLeft},   {"LowerCenter", UiAlign::LowerCenter},   {"LowerRight", UiAlign::LowerRight}};

// The members belong to Selectable, so T has to derive from it. Button and Slider both call this,
// and a field added here appears in the templates of both.
template <typename T>
void selectableFields(TypeBuilder<T>& b) {
    b.Field("Interactable", &Selectable::Interactable)
        .Field("TargetGraphic", &Selectable::TargetGraphic)
        .Field("NormalColor", &Selectable::NormalColor)
        .Field("PressedColor", &Selectable::PressedColor)
        .Field("DisabledColor", &Selectable::DisabledColor);
}

// The key Color is bound to the member Tint. Image and Text share these two fields, and Text names
// RaycastTarget once more in its own chain.
template <typename T>
void graphicFields(TypeBuilder<T>& b) {
    b.Field("Color", &Graphic::Tint).Field("RaycastTarget", &Graphic::RaycastTarget);
}

// Mixes members of two bases: Padding and ChildAlignment come from LayoutGroup, the rest from
// LinearLayoutGroup. The grid shares only the first two and does not use this helper.
template <typename T>
void linearFields(TypeBuilder<T>& b) {
    b.Field("Padding", &LayoutGroup::Padding)
        .Enum("ChildAlignment", &LayoutGroup::ChildAlignment, ALIGNS)
        .Field("Spacing", &LinearLayoutGroup::Spacing)
        .Field("ControlChildWidth", &LinearLayoutGroup::ControlChildWidth)
        .Field("ControlChildHeight", &LinearLayoutGroup::ControlChildHeight)
        .Field("ChildForceExpandWidth", &LinearLayoutGroup::ChildForceExpandWidth)
        .Field("ChildForceExpandHeight", &LinearLayoutGroup::ChildForceExpandHeight);
}

}  // namespace

// To make a new member available to templates, add it to the chain of its type, or to the helper
// when the base class owns it. A new enumeration value needs an entry in its table before
// templates can use it by name.
void registerEngineUiTypes(TypeRegistry& registry) {
    registry.Register<RectTransform>("RectTransform")
        .Field("AnchorMin", &RectTransform::AnchorMin)
        .Field("AnchorMax", &RectTransform::AnchorMax)
        .Field("Pivot", &RectTransform::Pivot)
        .Field("SizeDelta", &RectTransform::SizeDelta)
        .Field("AnchoredPosition", &RectTransform::anchoredPosition);

    // UiSystem reads SortingOrder for canvases of both modes, but WorldUnitsPerUnit and
    // TakesPointerRays only for WorldSpace ones.
    registry.Register<Canvas>("Canvas")
        .Enum("RenderMode", &Canvas::RenderMode,
              {{"ScreenSpace", CanvasRenderMode::ScreenSpace}, {"WorldSpace", CanvasRenderMode::WorldSpace}})
        .Field("ReferenceResolution", &Canvas::ReferenceResolution)
        .Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight)
        .Field("SortingOrder", &Canvas::SortingOrder)
        .Field("WorldUnitsPerUnit", &Canvas::WorldUnitsPerUnit)
        .Field("TakesPointerRays", &Canvas::TakesPointerRays);

    // Alpha and BlocksRaycasts are carried down to the elements below the group when UiSystem
    // collects a canvas.
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("Alpha", &CanvasGroup::Alpha)
        .Field("BlocksRaycasts", &CanvasGroup::BlocksRaycasts)
        .Field("Interactable", &CanvasGroup::Interactable);

    // Switching this off hides only the graphic on the mask's own object; its children are still
    // drawn and clipped.
    registry.Register<Mask>("Mask").Field("ShowMaskGraphic", &Mask::ShowMaskGraphic);

    auto image = registry.Register<Image>("Image");
    graphicFields(image);
    // Some keys differ from their members: Sprite fills SpriteKey, which holds a key and not the
    // sprite itself, and FillMethod fills Fill.
    image.Field("Sprite", &Image::SpriteKey)
        .Enum("Type", &Image::Type,
              {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}})
        .Field("FillCenter", &Image::FillCenter)
        .Field("PixelsPerUnitMultiplier", &Image::PixelsPerUnitMultiplier)
        .Enum("FillMethod", &Image::Fill,
              {{"Horizontal", FillMethod::Horizontal},
               {"Vertical", FillMethod::Vertical},
               {"Radial360", FillMethod::Radial360}})
        .Field("FillOrigin", &Image::FillOrigin)
        .Field("FillClockwise", &Image::FillClockwise)
        .Field("FillAmount", &Image::FillAmount)
        .Field("PreserveAspect", &Image::PreserveAspect);

    auto text = registry.Register<Text>("Text");
    graphicFields(text);
    // Here too keys and members differ: Text fills Content and FontStyle fills Style. The
    // RaycastTarget entry at the end follows the shared one from graphicFields and passes false as
    // well, which Image does not do.
    text.Field("Text", &Text::Content)
        .Field("FontSize", &Text::FontSize)
        .Enum("FontStyle", &Text::Style, {{"Regular", FontStyle::Regular}, {"Bold", FontStyle::Bold}})
        .Enum("Alignment", &Text::Alignment, ALIGNS)
        .Field("Wrap", &Text::Wrap)
        .Field("LineSpacing", &Text::LineSpacing)
        .Field("RichText", &Text::RichText)
        // A text takes no rays unless its template says so.
        .Field("RaycastTarget", &Graphic::RaycastTarget, false);

    auto button = registry.Register<Button>("Button");
    selectableFields(button);
    button.Field("ClickTargets", &Button::ClickTargets)
        .Field("ClickMethods", &Button::ClickMethods)
        .Field("ClickArguments", &Button::ClickArguments);

    auto slider = registry.Register<Slider>("Slider");
    selectableFields(slider);
    // The key Value is bound to the member value, in lower case, just as AnchoredPosition is bound
    // to anchoredPosition in RectTransform.
    slider.Field("FillRect", &Slider::FillRect)
        .Field("HandleRect", &Slider::HandleRect)
        .Enum("Direction", &Slider::Direction,
              {{"LeftToRight", SliderDirection::LeftToRight},
               {"RightToLeft", SliderDirection::RightToLeft},
               {"BottomToTop", SliderDirection::BottomToTop},
               {"TopToBottom", SliderDirection::TopToBottom}})
        .Field("MinValue", &Slider::MinValue)
        .Field("MaxValue", &Slider::MaxValue)
        .Field("WholeNumbers", &Slider::WholeNumbers)
        .Field("Value", &Slider::value)
        .Field("ChangeTargets", &Slider::ChangeTargets)
        .Field("ChangeMethods", &Slider::ChangeMethods);

    registry.Register<ScrollRect>("ScrollRect")
        .Field("Content", &ScrollRect::Content)
        .Field("Viewport", &ScrollRect::Viewport)
        .Field("Horizontal", &ScrollRect::Horizontal)
        .Field("Vertical", &ScrollRect::Vertical)
        .Field("ScrollSensitivity", &ScrollRect::ScrollSensitivity)
        .Field("VerticalScrollbar", &ScrollRect::VerticalScrollbar)
        .Field("VerticalScrollbarHandle", &ScrollRect::VerticalScrollbarHandle)
        .Enum("VerticalScrollbarVisibility", &ScrollRect::VerticalScrollbarVisibility,
              {{"Permanent", ScrollbarVisibility::Permanent},
               {"AutoHide", ScrollbarVisibility::AutoHide},
               {"Hidden", ScrollbarVisibility::Hidden}});

    auto horizontal = registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    linearFields(horizontal);
    // Both linear groups offer the same keys; their direction is no field, as the vertical group
    // fixes it in its constructor.
    auto vertical = registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    linearFields(vertical);

    // Padding and ChildAlignment are repeated by hand because Spacing is the grid's own member
    // here, not the one of LinearLayoutGroup. A field added to LayoutGroup for all groups
    // therefore has to be registered both here and in linearFields.
    registry.Register<GridLayoutGroup>("GridLayoutGroup")
        .Field("Padding", &LayoutGroup::Padding)
        .Enum("ChildAlignment", &LayoutGroup::ChildAlignment, ALIGNS)
        .Field("CellSize", &GridLayoutGroup::CellSize)
        .Field("Spacing", &GridLayoutGroup::Spacing)
        .Enum("StartCorner", &GridLayoutGroup::StartCorner,
              {{"UpperLeft", GridCorner::UpperLeft},
               {"UpperRight", GridCorner::UpperRight},
               {"LowerLeft", GridCorner::LowerLeft},
               {"LowerRight", GridCorner::LowerRight}})
        .Field("StartVertical", &GridLayoutGroup::StartVertical)
        .Enum("Constraint", &GridLayoutGroup::Constraint,
              {{"Flexible", GridConstraint::Flexible},
               {"FixedColumnCount", GridConstraint::FixedColumnCount},
               {"FixedRowCount", GridConstraint::FixedRowCount}})
        .Field("ConstraintCount", &GridLayoutGroup::ConstraintCount);

    registry.Register<LayoutElement>("LayoutElement")
        .Field("IgnoreLayout", &LayoutElement::IgnoreLayout)
        .Field("MinWidth", &LayoutElement::MinWidth)
        .Field("MinHeight", &LayoutElement::MinHeight)
        .Field("PreferredWidth", &LayoutElement::PreferredWidth)
        .Field("PreferredHeight", &LayoutElement::PreferredHeight)
        .Field("FlexibleWidth", &LayoutElement::FlexibleWidth)
        .Field("FlexibleHeight", &LayoutElement::FlexibleHeight)
        .Field("LayoutPriority", &LayoutElement::Priority);

    // One table serves both axes, so the horizontal and vertical fit accept the same names.
    const std::vector<std::pair<std::string, FitMode>> fits = {{"Unconstrained", FitMode::Unconstrained},
                                                               {"MinSize", FitMode::MinSize},
                                                               {"PreferredSize", FitMode::PreferredSize}};
    registry.Register<ContentSizeFitter>("ContentSizeFitter")
        .Enum("HorizontalFit", &ContentSizeFitter::HorizontalFit, fits)
        .Enum("VerticalFit", &ContentSizeFitter::VerticalFit, fits);

    // Down, up and click each have the same three keys for targets, methods and arguments. The
    // click keys are spelled as in Button, but they fill the relay's own members.
    registry.Register<PointerEventRelay>("PointerEventRelay")
        .Field("DownTargets", &PointerEventRelay::DownTargets)
        .Field("DownMethods", &PointerEventRelay::DownMethods)
        .Field("DownArguments", &PointerEventRelay::DownArguments)
        .Field("UpTargets", &PointerEventRelay::UpTargets)
        .Field("UpMethods", &PointerEventRelay::UpMethods)
        .Field("UpArguments", &PointerEventRelay::UpArguments)
        .Field("ClickTargets", &PointerEventRelay::ClickTargets)
        .Field("ClickMethods", &PointerEventRelay::ClickMethods)
        .Field("ClickArguments", &PointerEventRelay::ClickArguments);
}

}  // namespace brindle
