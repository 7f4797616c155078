/*
 * Carries the tower's current and maximum health plus a healing amount to its handlers; the
 * two-argument constructor leaves HealingValue at 0.
 */
#pragma once

namespace brindlemark {

/// The tower's health changed.
class TowerHealthChangedEvent {
public:
    TowerHealthChangedEvent(int health, int maxHealth) : Health(health), MaxHealth(maxHealth) {}
    TowerHealthChangedEvent(int health, int maxHealth, int healingValue)
        : Health(health), MaxHealth(maxHealth), HealingValue(healingValue) {}

    int Health = 0;
    int MaxHealth = 0;
    int HealingValue = 0;
};

}  // namespace brindlemark
