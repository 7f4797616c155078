#pragma once

namespace brindlemark {

/// The castle level was raised (after the backend accepted it).
class TowerUpgradedEvent {};

}  // namespace brindlemark
