/*
 * Turns a string into positioned runs and draws each as one textured rectangle. Layout works in
 * canvas units, while the rasters are made at the output's pixel size, so the same layout serves
 * at different zoom levels. Two caches sit in front of the layout code, one for the drawn layout
 * and one for the unwrapped width, and both are checked by comparing keys built from the public
 * fields. Changing a field therefore needs no notification; the next query or draw sees a
 * different key.
 */
#include "engine/ui/text.hpp"

#include "engine/core/rounding.hpp"
#include "engine/di/container.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/rect_transform.hpp"

#include <algorithm>

namespace brindle {
namespace {

constexpr float UNBOUNDED = 1e9f;
// Boxes that stand in for the runs of a text whose font is missing.
constexpr float STAND_IN_ALPHA = 0.35f;

}  // namespace

void Text::Inject(Container& container) {
    // A library set earlier stays in use when the container has none.
    if (FontLibrary* library = container.TryResolve<FontLibrary>()) fonts = library;
}

// The values are positional and must follow the field order of LayoutKey. A new setting that
// affects layout has to be added in both places, or stale results are returned.
Text::LayoutKey Text::currentKey(float width, float height) const {
    return {Content, FontSize, static_cast<int>(Style), static_cast<int>(Alignment), Wrap, RichText, LineSpacing,
            width,   height};
}

// The key must come from currentKey, because the font metrics are read from the Style and FontSize
// members and not from the key. The returned reference points at the cached member, which the next
// differing key overwrites.
const TextLayoutResult& Text::layoutFor(const LayoutKey& wanted) {
    if (hasLayout && wanted == key) return layout;
    key = wanted;
    hasLayout = true;
    TextLayoutSettings settings;
    settings.Width = wanted.width;
    settings.Height = wanted.height;
    settings.Wrap = wanted.wrap;
    settings.LineSpacing = wanted.spacing;
    settings.Alignment = static_cast<UiAlign>(wanted.align);
    // The qualified name is needed because the bool member RichText hides the parser of the same
    // name.
    layout = TextLayout::Layout(brindle::RichText::Parse(wanted.text, wanted.rich), library().Metrics(Style, FontSize),
                                settings);
    // Rasterised runs that the new layout no longer uses are dropped at the next draw.
    return layout;
}

const TextLayoutResult& Text::Layout() {
    const RectTransform* rect = GetRectTransform();
    const Vector2 size = rect ? rect->Size() : Vector2{};
    return layoutFor(currentKey(size.x, size.y));
}

float Text::PreferredWidth() {
    // Measured apart from the drawn layout so that asking does not throw the drawn one away.
    const LayoutKey wanted = currentKey(0, 0);
    // Width and height are zero in this key, so resizing the rectangle does not force a new
    // measurement.
    if (hasWidth && wanted == widthKey) return preferredWidth;
    TextLayoutSettings settings;
    settings.Width = UNBOUNDED;
    settings.Wrap = false;
    settings.LineSpacing = LineSpacing;
    preferredWidth =
        TextLayout::Layout(brindle::RichText::Parse(Content, RichText), library().Metrics(Style, FontSize), settings)
            .Width;
    widthKey = wanted;
    hasWidth = true;
    return preferredWidth;
}

float Text::PreferredHeight() { return Layout().Height; }

int Text::LineCount() { return Layout().LineCount; }

float Text::PreferredSize(int axis) const {
    // Layout queries are const; the cache behind them is not part of the text's observable state.
    Text& self = const_cast<Text&>(*this);
    return axis == 0 ? self.PreferredWidth() : self.PreferredHeight();
}

// The preferred width ignores wrapping, but the preferred height depends on the rectangle's
// current width, so it is only final once that width is set.
LayoutSizes Text::AllSizes() const {
    Text& self = const_cast<Text&>(*this);
    LayoutSizes sizes;
    sizes.Min[0] = sizes.Min[1] = -1;
    sizes.Preferred[0] = self.PreferredWidth();
    sizes.Preferred[1] = self.PreferredHeight();
    sizes.Flexible[0] = sizes.Flexible[1] = -1;
    return sizes;
}

const Texture* Text::runTexture(const std::string& text, int pixelSize) {
    // A failed raster leaves the slot null, so a later draw tries again.
    auto& slot = textures[{text, pixelSize}];
    if (slot) return slot.get();
    const Font* font = library().Find(Style, pixelSize);
    if (!font) return nullptr;
    const GlyphCoverage coverage = font->Render(text);
    if (coverage.Width <= 0 || coverage.Height <= 0) return nullptr;
    std::vector<Texel> texels(coverage.Alpha.size());
    // White texels carry only coverage in alpha; the colour comes with the draw command, so runs
    // with equal text can share a raster whatever their tint.
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = {255, 255, 255, coverage.Alpha[i]};
    slot = Texture::FromTexels("text:" + text.substr(0, 32), coverage.Width, coverage.Height, std::move(texels),
                               FilterMode::Bilinear);
    return slot.get();
}

void Text::Draw(UiDrawContext& context, const UiMatrix& world, float alpha) {
    const RectTransform* rect = GetRectTransform();
    if (!rect || Content.empty()) return;
    const TextLayoutResult& lines = Layout();
    const Rect box = rect->LocalRect();
    // Local y grows upwards while run.Y counts downwards, so positions are subtracted from the top
    // edge.
    const float top = box.y + box.height;
    const float pixelScale = context.PixelScale(world);
    // At least 1, since the size is a divisor below. FontSize 32 at scale 1.5 gives 48 pixels, and
    // each pixel then covers 32 / 48 of a unit.
    const int pixelSize = std::max(1, RoundToInt(static_cast<float>(FontSize) * pixelScale));
    const bool haveFont = library().Find(Style, pixelSize) != nullptr;
    const float lineHeight = library().Metrics(Style, FontSize).LineHeight();

    // Cleared before the loop, so no raster fetched for this draw is dropped midway. With 3 runs
    // the limit is 14 entries.
    if (textures.size() > lines.Runs.size() * 2 + 8) textures.clear();
    for (const TextRun& run : lines.Runs) {
        Color color = DrawnColor(alpha);
        if (run.Tint) color = Color{run.Tint->r, run.Tint->g, run.Tint->b, run.Tint->a} * StateTint.WithAlpha(color.a);
        if (color.a <= 0) continue;
        if (!haveFont) {
            color.a *= STAND_IN_ALPHA;
            context.AddRect({box.x + run.X, top - run.Y - lineHeight, run.Width, lineHeight}, nullptr, world, color);
            continue;
        }
        const Texture* texture = runTexture(run.Text, pixelSize);
        if (!texture) continue;
        // The raster is made at the output's pixel size; back in canvas units it covers the run.
        const float unitsPerPixel = static_cast<float>(FontSize) / static_cast<float>(pixelSize);
        const float w = static_cast<float>(texture->Width()) * unitsPerPixel;
        const float h = static_cast<float>(texture->Height()) * unitsPerPixel;
        // A rectangle starts at its lower edge, hence the extra subtraction of h: top 100, run.Y
        // 10 and h 23 give y 67.
        context.AddRect({box.x + run.X, top - run.Y - h, w, h}, texture, world, color);
    }
}

}  // namespace brindle
