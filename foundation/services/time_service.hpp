#pragma once

#include "foundation/services/i_time_service.hpp"

#include <memory>

namespace brindle {
class Container;
class Time;
}  // namespace brindle

namespace brindlemark {

/// The game clock switch: stops and restarts game time for the whole game through the engine's time scale.
/// Active at construction. Keeps no count: the last writer wins. Main thread only.
class TimeService : public ITimeService {
public:
    /// time (the scene's clocks) must outlive the service.
    explicit TimeService(brindle::Time& time);
    /// Container factory: the bound brindle::Time, else the bound brindle::Scene's clocks.
    static std::unique_ptr<TimeService> Create(brindle::Container& container);

    bool Active() const override { return _active; }
    /// Sets the engine's time scale to 1 (true) or 0 (false), then keeps the value.
    void SetActive(bool active) override;
    /// The engine's scaled frame time while active, 0 while stopped.
    float DeltaTime() const override;
    /// The engine's unscaled frame time.
    float RealDeltaTime() const override;

private:
    brindle::Time& _time;
    bool _active = true;
};

}  // namespace brindlemark
