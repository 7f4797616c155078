#pragma once

namespace brindlemark {

/// Parameter of the mass-healing confirmation ("TowerMenu/MassHealingConfirm").
class MassHealingConfirmParams {
public:
    MassHealingConfirmParams(int scrolls, int price) : Scrolls(scrolls), Price(price) {}

    /// The player's scrolls when the screen was opened.
    int Scrolls = 0;
    /// Scrolls that heal every wounded defender.
    int Price = 0;
};

}  // namespace brindlemark
