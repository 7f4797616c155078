#pragma once

#include "engine/app/engine_system.hpp"
#include "engine/di/container.hpp"

namespace brindle {

/// Ticks the container's tick list once per frame, at the Update hook (after the components' per-frame calls).
class ContainerTickSystem final : public EngineSystem {
public:
    /// The container must outlive the system.
    explicit ContainerTickSystem(Container& container) : container(container) {}

    void Update(Scene&) override { container.Tick(); }

private:
    Container& container;
};

}  // namespace brindle
