#pragma once

namespace brindlemark {

/// Result of the defender info window. The window always closes with both fields false.
class TowerMenuDefenderInfoResult {
public:
    TowerMenuDefenderInfoResult(bool acceptDefender, bool removeDefender)
        : AcceptDefender(acceptDefender), RemoveDefender(removeDefender) {}

    bool AcceptDefender = false;
    bool RemoveDefender = false;
};

}  // namespace brindlemark
