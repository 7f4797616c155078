#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"

#include <optional>
#include <string>
#include <vector>

namespace brindle {
class Input;
}

namespace brindlemark {

/// Development builds: taps at given frames, for looking at screens headless that only a tap opens
/// (`--tap 40:960:540,80:300:200`: at frame 40 a tap at x 960, y 540 of the screen, y downwards, and so on).
/// Each tap presses the mouse button at its frame and lifts it at the next. Started by the game manager.
class DevTapBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    /// The command-line flag (development builds).
    static constexpr const char* FLAG = "tap";

    struct Tap {
        /// The frame, counted from the game's start.
        unsigned long long Frame = 0;
        /// Screen pixels, y downwards.
        float X = 0;
        float Y = 0;
    };

    /// The taps of a flag value, in frame order; none when the value is malformed.
    static std::optional<std::vector<Tap>> Parse(const std::string& value);

    /// Takes the input to feed (the container's brindle::Input).
    void Inject(brindle::Container& container) override;
    void SetTaps(std::vector<Tap> taps) { _taps = std::move(taps); }

protected:
    void Update() override;

private:
    brindle::Input* _input = nullptr;
    std::vector<Tap> _taps;
    std::optional<Tap> _down;
};

}  // namespace brindlemark
