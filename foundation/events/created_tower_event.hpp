#pragma once

namespace brindlemark {

/// The tower has been built.
class CreatedTowerEvent {};

}  // namespace brindlemark
