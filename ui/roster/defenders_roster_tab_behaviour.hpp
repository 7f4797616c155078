#pragma once

#include "ui/roster/roster_tab_behaviour.hpp"

namespace brindlemark {

/// The defenders tab: every defender the player owns; as a selector only those on no floor and whole can be chosen.
class DefendersRosterTabBehaviour : public RosterTabBehaviour {
public:
    static constexpr const char* DEFENDER_ROSTER_KEY = "defender_roster_key";
    static constexpr int ROW_LENGTH = 5;
    static constexpr int MIN_ROWS = 4;

protected:
    int rowLength() const override { return ROW_LENGTH; }
    int minRows() const override { return MIN_ROWS; }
    const char* prefix() const override { return DEFENDER_ROSTER_KEY; }
    ETutorialTrigger trigger() const override { return ETutorialTrigger::RosterMenuDefenderTab; }
    std::vector<std::string> items() const override;
    void fillCard(brindle::GameObject& card, const std::string* id) override;
    void handleTap(const std::string& id) override;
};

}  // namespace brindlemark
