#pragma once

#include "engine/platform/preferences.hpp"
#include "foundation/factories/external_template_factory.hpp"
#include "progression/quest_manager.hpp"
#include "tests/support/analytics_harness.hpp"
#include "tests/ui/tower_menu/window_fixture.hpp"

#include <vector>

namespace brindlemark::testing {

/// The quest screens over the game's templates and quest table, with the real quest manager; the fake backend
/// answers the quest list and the closes inside the call.
class QuestFixture : public WindowFixture {
protected:
    QuestFixture() : templates(stage->Services()) {
        stage->Container.BindInstance(templates);
        stage->Container.BindInstance(quests);
        backend.OnGetQuestsPersistents = [this](auto answer) { answer(std::nullopt, list); };
        backend.OnCloseQuest = [this](const std::string& kind, int level, auto answer) {
            closed.push_back(kind + "-" + std::to_string(level));
            ResourceAmounts reward;
            reward.Set("AU", 100);
            answer(std::nullopt, reward);
        };
    }
    /// Loads these quests into the manager.
    void load(std::vector<QuestPersistentModel> quests_) {
        list = std::move(quests_);
        quests.Load({});
    }

    ExternalTemplateFactory templates;
    brindle::Preferences preferences;
    AnalyticsHarness analytics;
    QuestManager quests{backend, stage->Events, balance, models, analytics.adapter, preferences};
    std::vector<QuestPersistentModel> list;
    std::vector<std::string> closed;
};

}  // namespace brindlemark::testing
