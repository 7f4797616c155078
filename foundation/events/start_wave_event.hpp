#pragma once

namespace brindlemark {

/// The next wave starts.
class StartWaveEvent {};

}  // namespace brindlemark
