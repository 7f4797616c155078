#pragma once

namespace brindlemark {

/// The device back key was pressed.
class UiMobileBackEvent {};

}  // namespace brindlemark
