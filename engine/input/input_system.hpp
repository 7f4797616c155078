#pragma once

#include "engine/app/engine_system.hpp"

union SDL_Event;

namespace brindle {

class IRenderer;
class Input;

/// Feeds SDL's events to `Input` and starts its frame at the BeginFrame hook. The application's event poll hands
/// every event to HandleEvent (window closing and quitting stay with the application). Mouse and finger
/// positions are converted to the renderer's output pixels.
class InputSystem final : public EngineSystem {
public:
    /// Both must outlive the system; `renderer` may be none (then the screen is taken as 1920 x 1080).
    InputSystem(Input& input, const IRenderer* renderer = nullptr);

    /// Translates one SDL event; true when it was an input event that Input took.
    bool HandleEvent(const SDL_Event& event);

    void BeginFrame(Scene& scene) override;

    /// Starts Input's frame without a scene (tools and tests that drive input alone).
    void BeginFrame();

private:
    Input& input;
    const IRenderer* renderer;
};

}  // namespace brindle
