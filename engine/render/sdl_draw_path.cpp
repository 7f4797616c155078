/*
 * Draws lists of quads into an SDL renderer, keeping uploaded copies of the textures they use.
 * While no batch is open, Draw hands an upright quad straight to drawAsRect; other quads gather in
 * the shared vertex and index buffers until the texture or clip changes, and flush draws them in
 * one call. Both ways get their texture from prepare, which marks the copy as used in this frame.
 * EndFrame has to run once per frame, since it advances the counter by which idle copies are
 * released.
 */
#include "engine/render/sdl_draw_path.hpp"

#include "engine/core/log.hpp"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {

// Uploaded copies of textures that have not been drawn for this many frames are released even while their
// texture lives (it is uploaded again when drawn again).
constexpr uint64_t kEvictAfterFrames = 300;

// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.2 gives 255 instead of
// overflowing the byte.
Uint8 toByte(float channel) { return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

bool sameBatch(const DrawCommand& a, const DrawCommand& b) {
    if (a.Image != b.Image || a.HasClip != b.HasClip) return false;
    return !a.HasClip || a.Clip == b.Clip;
}

// Widens the clip to whole pixels, so a partly covered pixel stays inside: X 10.5 with width 4
// runs from 10 to 15, a width of 5. A negative size becomes 0, which applyClip takes as nothing to
// draw.
SDL_Rect clipToPixels(const PixelRect& clip) {
    const int left = static_cast<int>(std::floor(clip.X));
    const int top = static_cast<int>(std::floor(clip.Y));
    const int right = static_cast<int>(std::ceil(clip.X + clip.Width));
    const int bottom = static_cast<int>(std::ceil(clip.Y + clip.Height));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

SdlDrawPath::SdlDrawPath(SDL_Renderer* renderer) : renderer(renderer) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlDrawPath::~SdlDrawPath() {
    // The SDL renderer must still exist here, because destroying it frees its textures too.
    for (auto& entry : cache) SDL_DestroyTexture(entry.second.texture);
}

void SdlDrawPath::Clear(DrawColor color) {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, toByte(color.R), toByte(color.G), toByte(color.B), toByte(color.A));
    SDL_RenderClear(renderer);
}

SDL_Texture* SdlDrawPath::prepare(const Texture& image) {
    if (image.Width() <= 0 || image.Height() <= 0) return nullptr;
    Uploaded& entry = cache[image.Id()];
    entry.lastUsedFrame = frame;
    if (entry.texture == nullptr) {
        entry.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.Width(),
                                          image.Height());
        if (entry.texture == nullptr) {
            Log::Error("Texture '" + image.Name() + "' could not be uploaded: " + SDL_GetError());
            // The lookup above inserted this entry; removing it leaves no empty copy behind and
            // lets the next draw try again. The reference is dead from here on.
            cache.erase(image.Id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        // A texture not held by a shared_ptr gives an empty weak pointer, which counts as expired,
        // so its copy lasts only until EndFrame.
        entry.source = image.weak_from_this();
        entry.version = 0;
        entry.filter = image.Filter();
        SDL_SetTextureScaleMode(entry.texture,
                                entry.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    if (entry.version != image.Version()) {
        SDL_UpdateTexture(entry.texture, nullptr, image.Texels().data(),
                          image.Width() * static_cast<int>(sizeof(Texel)));
        entry.version = image.Version();
    }
    if (entry.filter != image.Filter()) {
        entry.filter = image.Filter();
        SDL_SetTextureScaleMode(entry.texture,
                                entry.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    return entry.texture;
}

void SdlDrawPath::flush(const DrawCommand& first) {
    if (indices.empty()) return;
    SDL_Texture* texture = nullptr;
    bool drawable = true;
    if (first.Image != nullptr) {
        texture = prepare(*first.Image);
        drawable = texture != nullptr;
    }
    drawable = applyClip(first) && drawable;
    if (drawable) {
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
    // Emptied even when nothing could be drawn, or these quads would come back in the next batch.
    vertices.clear();
    indices.clear();
}

bool SdlDrawPath::drawAsRect(const DrawCommand& command) {
    const DrawVertex* v = command.Vertices;
    constexpr float kTolerance = 1e-3f;
    auto same = [](float a, float b) { return std::fabs(a - b) <= kTolerance; };
    // Edges 0-1 and 2-3 horizontal, 1-2 and 3-0 vertical, and the texel points following the same edges: a quad
    // that SDL can copy directly (maybe mirrored), which is exact and fast on every renderer.
    const bool rect = same(v[0].Y, v[1].Y) && same(v[2].Y, v[3].Y) && same(v[1].X, v[2].X) && same(v[3].X, v[0].X) &&
                      same(v[0].V, v[1].V) && same(v[2].V, v[3].V) && same(v[1].U, v[2].U) && same(v[3].U, v[0].U);
    if (!rect) return false;
    // The copy covers whole pixels: each edge goes to the nearest pixel boundary on its own. Renderers that cut a
    // fractional place and size apart would otherwise leave a pixel uncovered between two quads that share an
    // edge (the seams of a sliced image); rounding the edges gives the shared edge one place.
    const float left = std::nearbyint(std::min(v[0].X, v[1].X));
    const float right = std::nearbyint(std::max(v[0].X, v[1].X));
    const float top = std::nearbyint(std::min(v[0].Y, v[3].Y));
    const float bottom = std::nearbyint(std::max(v[0].Y, v[3].Y));
    // True means the quad is dealt with, even if nothing is drawn because it rounds to no area,
    // its clip is empty or its texture is missing. False would send it on to a batch for nothing.
    if (right - left <= 0.0f || bottom - top <= 0.0f) return true;
    if (!applyClip(command)) return true;
    const SDL_FRect destination{left, top, right - left, bottom - top};
    if (command.Image == nullptr) {
        SDL_SetRenderDrawColor(renderer, toByte(command.Color.R), toByte(command.Color.G), toByte(command.Color.B),
                               toByte(command.Color.A));
        SDL_RenderFillRectF(renderer, &destination);
        return true;
    }
    SDL_Texture* texture = prepare(*command.Image);
    if (texture == nullptr) return true;
    // The texel point at the left (top) edge lying right of (below) the one at the right (bottom) edge: mirrored.
    const bool leftIsFirst = v[0].X <= v[1].X;
    // Corners 0 and 1 may come in either order. With X 30 and 20 and U 0 and 10, the left edge has
    // U 10 and the right edge U 0, so the copy is flipped horizontally.
    const float uLeft = leftIsFirst ? v[0].U : v[1].U;
    const float uRight = leftIsFirst ? v[1].U : v[0].U;
    const bool topIsFirst = v[0].Y <= v[3].Y;
    const float vTop = topIsFirst ? v[0].V : v[3].V;
    const float vBottom = topIsFirst ? v[3].V : v[0].V;
    const float u0 = std::min(uLeft, uRight);
    const float v0 = std::min(vTop, vBottom);
    // The tolerance keeps a point like 15.9995 on texel 16 instead of dropping it to 15; a span
    // that rounds to 0 still takes one texel.
    const SDL_Rect source{static_cast<int>(std::floor(u0 + kTolerance)), static_cast<int>(std::floor(v0 + kTolerance)),
                          std::max(1, static_cast<int>(std::fabs(uRight - uLeft) + 0.5f)),
                          std::max(1, static_cast<int>(std::fabs(vBottom - vTop) + 0.5f))};
    int flip = SDL_FLIP_NONE;
    if (uLeft > uRight) flip |= SDL_FLIP_HORIZONTAL;
    if (vTop > vBottom) flip |= SDL_FLIP_VERTICAL;
    // Set for each copy, because the tint stays on the texture and an earlier quad may have left
    // another one there. SDL_RenderGeometry ignores it and takes the colour from the vertices.
    SDL_SetTextureColorMod(texture, toByte(command.Color.R), toByte(command.Color.G), toByte(command.Color.B));
    SDL_SetTextureAlphaMod(texture, toByte(command.Color.A));
    SDL_RenderCopyExF(renderer, texture, &source, &destination, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

bool SdlDrawPath::applyClip(const DrawCommand& command) {
    if (!command.HasClip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return true;
    }
    const SDL_Rect clip = clipToPixels(command.Clip);
    if (clip.w <= 0 || clip.h <= 0) return false;
    SDL_RenderSetClipRect(renderer, &clip);
    return true;
}

void SdlDrawPath::Draw(const DrawList& list) {
    const std::vector<DrawCommand>& commands = list.Commands();
    const DrawCommand* batchFirst = nullptr;
    for (const DrawCommand& command : commands) {
        if (batchFirst != nullptr && !sameBatch(*batchFirst, command)) {
            flush(*batchFirst);
            batchFirst = nullptr;
        }
        // Tried only while no batch is open. An upright quad that fits the open batch joins it,
        // since drawing it at once would put it beneath quads that come before it in the list.
        if (batchFirst == nullptr && drawAsRect(command)) continue;
        if (batchFirst == nullptr) batchFirst = &command;
        float inverseWidth = 0.0f;
        float inverseHeight = 0.0f;
        if (command.Image != nullptr && command.Image->Width() > 0 && command.Image->Height() > 0) {
            inverseWidth = 1.0f / static_cast<float>(command.Image->Width());
            inverseHeight = 1.0f / static_cast<float>(command.Image->Height());
        }
        const SDL_Color color{toByte(command.Color.R), toByte(command.Color.G), toByte(command.Color.B),
                              toByte(command.Color.A)};
        const int base = static_cast<int>(vertices.size());
        for (const DrawVertex& v : command.Vertices) {
            vertices.push_back(SDL_Vertex{{v.X, v.Y}, color, {v.U * inverseWidth, v.V * inverseHeight}});
        }
        // Two triangles share the diagonal from corner 0 to corner 2. The second quad of a batch
        // has base 4 and so uses 4, 5, 6 and 4, 6, 7.
        for (int index : {0, 1, 2, 0, 2, 3}) indices.push_back(base + index);
    }
    if (batchFirst != nullptr) flush(*batchFirst);
    SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlDrawPath::EndFrame() {
    ++frame;
    for (auto it = cache.begin(); it != cache.end();) {
        // A copy last used at counter 10 goes when the counter reaches 311, which is after 300
        // frames without a draw.
        if (it->second.source.expired() || frame - it->second.lastUsedFrame > kEvictAfterFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

// The size must be that of the target: SDL is given no rectangle and reads all of it into rows of
// this width. The result is empty for a zero or negative size and when reading fails.
std::vector<Texel> SdlDrawPath::ReadFrame(int width, int height) {
    std::vector<Texel> texels(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)));
    if (texels.empty()) return texels;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, texels.data(),
                             width * static_cast<int>(sizeof(Texel))) != 0) {
        Log::Error(std::string("The frame could not be read: ") + SDL_GetError());
        texels.clear();
    }
    // A window's back buffer may carry any alpha; a frame as shown is opaque.
    for (Texel& texel : texels) texel.A = 255;
    return texels;
}

}  // namespace brindle
