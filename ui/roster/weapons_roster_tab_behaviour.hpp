#pragma once

#include "ui/roster/roster_tab_behaviour.hpp"

namespace brindlemark {

/// The weapons tab: the owned weapons of the floor types the player has (of one type when the roster was opened for a
/// floor), highest castle level first.
class WeaponsRosterTabBehaviour : public RosterTabBehaviour {
public:
    static constexpr const char* WEAPON_ROSTER_KEY = "weapon_roster_key";
    static constexpr int ROW_LENGTH = 3;
    static constexpr int MIN_ROWS = 5;

protected:
    int rowLength() const override { return ROW_LENGTH; }
    int minRows() const override { return MIN_ROWS; }
    const char* prefix() const override { return WEAPON_ROSTER_KEY; }
    ETutorialTrigger trigger() const override { return ETutorialTrigger::RosterMenuWeaponTab; }
    std::vector<std::string> items() const override;
    void fillCard(brindle::GameObject& card, const std::string* id) override;
    void handleTap(const std::string& id) override;
};

}  // namespace brindlemark
