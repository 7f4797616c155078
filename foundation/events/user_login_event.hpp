#pragma once

#include "foundation/models/readonly_player_data.hpp"

#include <map>
#include <string>
#include <utility>

namespace brindlemark {

/// The player logged in (declared; not sent).
class UserLoginEvent {
public:
    UserLoginEvent(std::map<std::string, std::string> titleData, ReadonlyPlayerData player)
        : TitleData(std::move(titleData)), Player(std::move(player)) {}

    std::map<std::string, std::string> TitleData;
    ReadonlyPlayerData Player;
};

}  // namespace brindlemark
