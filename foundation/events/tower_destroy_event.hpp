#pragma once

namespace brindlemark {

/// The tower's health reached 0.
class TowerDestroyEvent {};

}  // namespace brindlemark
