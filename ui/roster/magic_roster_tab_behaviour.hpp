#pragma once

#include "ui/roster/roster_tab_behaviour.hpp"

namespace brindlemark {

/// The spells tab: every spell the player owns; as a selector only those with charges and in no slot can be chosen.
class MagicRosterTabBehaviour : public RosterTabBehaviour {
public:
    static constexpr const char* SPELL_ROSTER_KEY = "spell_roster_key";
    static constexpr int ROW_LENGTH = 3;
    static constexpr int MIN_ROWS = 5;

protected:
    int rowLength() const override { return ROW_LENGTH; }
    int minRows() const override { return MIN_ROWS; }
    const char* prefix() const override { return SPELL_ROSTER_KEY; }
    ETutorialTrigger trigger() const override { return ETutorialTrigger::RosterMenuMagicTab; }
    std::vector<std::string> items() const override;
    void fillCard(brindle::GameObject& card, const std::string* id) override;
    void handleTap(const std::string& id) override;
};

}  // namespace brindlemark
