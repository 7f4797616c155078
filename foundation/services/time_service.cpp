/*
 * Passes the clock switch on to the engine's time scale and keeps its own flag beside it, so game
 * time can stand still while real frame time runs on.
 */
#include "foundation/services/time_service.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"

namespace brindlemark {

TimeService::TimeService(brindle::Time& time) : _time(time) {}

std::unique_ptr<TimeService> TimeService::Create(brindle::Container& container) {
    if (brindle::Time* time = container.TryResolve<brindle::Time>()) return std::make_unique<TimeService>(*time);
    return std::make_unique<TimeService>(container.Resolve<brindle::Scene>().GetTime());
}

void TimeService::SetActive(bool active) {
    _time.SetTimeScale(active ? 1.0f : 0.0f);
    _active = active;
}

// The flag gives 0 as soon as SetActive(false) returns, whatever delta the engine holds for the
// current frame.
float TimeService::DeltaTime() const { return _active ? _time.DeltaTime() : 0.0f; }

float TimeService::RealDeltaTime() const { return _time.UnscaledDeltaTime(); }

}  // namespace brindlemark
