#pragma once

namespace brindlemark {

/// The look of a flag (toggle) button.
enum class EFlagButtonState { Untoggled = 0, Toggled = 1, Disabled = 2 };

}  // namespace brindlemark
