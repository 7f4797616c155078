#pragma once

namespace brindle {

class TypeRegistry;

/// Registers the rendering components for templates and copies:
///   "SpriteRenderer": sprite (resource key), sortingLayer, sortingOrder, flipX, flipY, color
///   "Camera": orthographicSize, backgroundColor
/// Once, at start-up, before templates are read.
void registerRenderTypes(TypeRegistry& registry);

}  // namespace brindle
