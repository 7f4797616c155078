#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/i_layout_element.hpp"
#include "engine/ui/text_layout.hpp"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace brindle {

class Texture;

/// A UTF-8 text drawn in the element's rectangle: DejaVu Sans (regular or bold) at FontSize canvas units, word
/// wrapped at the rectangle's width, aligned, with colour markup (`<color=#RRGGBB>` / `<color=#RRGGBBAA>` ...
/// `</color>`; a broken tag shows as written). A tag's colour replaces Tint's colour; their alphas multiply.
///
/// Lines are laid out again only when the text, its settings or its width change; each run is rasterised once per
/// pixel size and kept. A missing font shows each run as a translucent box (the font library warns once).
class Text : public Graphic, public ILayoutElement, public IInjectable {
public:
    /// The text with its markup.
    std::string Content;
    /// Size of the font in canvas units (line height is about 1.16 of it).
    int FontSize = 32;
    FontStyle Style = FontStyle::Regular;
    UiAlign Alignment = UiAlign::UpperLeft;
    /// Wrap at the rectangle's width; off keeps each line whole.
    bool Wrap = true;
    /// Factor on the distance between baselines.
    float LineSpacing = 1;
    /// Read colour markup; off shows tags as written.
    bool RichText = true;

    Text() { RaycastTarget = false; }

    void SetText(std::string text) { Content = std::move(text); }
    const std::string& GetText() const { return Content; }

    /// Width of the widest line without wrapping, in canvas units.
    float PreferredWidth();
    /// Height of the laid-out text at the rectangle's current width: one line height plus LineSpacing x line
    /// height per further line; 0 for an empty text.
    float PreferredHeight();
    /// Number of lines at the current width (0 for an empty text).
    int LineCount();
    /// The current layout (lines at the rectangle's width).
    const TextLayoutResult& Layout();

    /// Uses another font library than the shared one (not owned; must outlive the text).
    void SetFontLibrary(FontLibrary* library) { fonts = library; }

    void Draw(UiDrawContext& context, const UiMatrix& world, float alpha) override;
    float PreferredSize(int axis) const override;
    LayoutSizes AllSizes() const override;
    /// Takes the container's FontLibrary when it has one.
    void Inject(Container& container) override;

private:
    struct LayoutKey {
        std::string text;
        int size = 0;
        int style = 0;
        int align = 0;
        bool wrap = false;
        bool rich = false;
        float spacing = 0;
        float width = 0;
        float height = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    FontLibrary& library() const { return fonts ? *fonts : FontLibrary::Shared(); }
    LayoutKey currentKey(float width, float height) const;
    const TextLayoutResult& layoutFor(const LayoutKey& key);
    const Texture* runTexture(const std::string& text, int pixelSize);

    FontLibrary* fonts = nullptr;
    // The unwrapped width, kept for the key it was measured with (width and height fields unused).
    LayoutKey widthKey;
    float preferredWidth = 0;
    bool hasWidth = false;
    LayoutKey key;
    bool hasLayout = false;
    TextLayoutResult layout;
    std::map<std::pair<std::string, int>, std::shared_ptr<Texture>> textures;
};

}  // namespace brindle
