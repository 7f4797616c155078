#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/util/game_timer_advanced.hpp"

#include <optional>

namespace brindle {
class Image;
}

namespace brindlemark {

class ITimeService;

/// The recharge bar of a chargeable squad: its fill image shows the share of the charge done, counted on game
/// time. Template field "Image" (the fill).
class ProgressbarRecharge : public brindle::Component, public brindle::IInjectable {
public:
    brindle::Ref<brindle::Image> _image;

    /// Play(0, time).
    void Play(float time) { Play(0.0f, time); }
    /// Runs the bar from start seconds of a time-second charge; nothing when time is 0. The first call sets the
    /// total; later ones only set the elapsed time back to start.
    void Play(float start, float time);
    void Pause() { _active = false; }
    void Continue() { _active = true; }

    bool Active() const { return _active; }
    /// The fill shown (0 to 1).
    float Fill() const;

    void Inject(brindle::Container& container) override;
    void Inject(const ITimeService& timeService) { _timeService = &timeService; }

protected:
    void Update() override;

private:
    void setFill(float fill);

    const ITimeService* _timeService = nullptr;
    std::optional<GameTimerAdvanced> _chargeTimer;
    bool _active = false;
};

}  // namespace brindlemark
