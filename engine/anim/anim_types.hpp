#pragma once

namespace brindle {

class TypeRegistry;

/// Registers the animation components for templates and copies:
///   "Animator": controller (resource name, e.g. "Animations/Characters/Orc"), speed, updateMode ("Normal" or
///   "UnscaledTime"), restartOnActivate
/// Once, at start-up, before templates are read.
void registerAnimTypes(TypeRegistry& registry);

}  // namespace brindle
