#pragma once

namespace brindlemark {

/// Number of quests that are complete or not yet seen.
class QuestNotificationsUpdate {
public:
    explicit QuestNotificationsUpdate(int count) : Count(count) {}

    int Count = 0;
};

}  // namespace brindlemark
