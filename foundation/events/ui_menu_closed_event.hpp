#pragma once

namespace brindlemark {

/// A menu was closed: the screen stack fell below a pausing screen, or the battle result panel or the
/// missions map closed.
class UiMenuClosedEvent {};

}  // namespace brindlemark
