#pragma once

namespace brindle {
class Application;
}

namespace brindlemark {

/// Registers every component type of the game and adds the game's engine systems (simulation, UI, audio,
/// analytics) to an application, before its Run. Used by the executable, and by tests and benchmarks that run
/// the whole game in process.
void SetUpGameApplication(brindle::Application& app);

}  // namespace brindlemark
