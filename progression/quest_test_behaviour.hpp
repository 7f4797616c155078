#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"

namespace brindle {
class Input;
class Preferences;
}  // namespace brindle

namespace brindlemark {

class EventService;
class QuestManager;

/// Keyboard shortcuts in the town for trying quests out, read in development builds only (other builds keep the
/// component in the scene and read no keys).
/// 1: one healed defender; 2: one won battle (each ends the frame's handling); C: clears the quests and the rate
/// prompt's answer; I: the next finished battle counts as the fifth.
class QuestTestBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    void Inject(brindle::Container& container) override;
    /// The same with explicit collaborators, which must outlive the component.
    void Inject(QuestManager& questManager, EventService& eventService, const brindle::Input& input,
                brindle::Preferences& preferences);

    void Update() override;

private:
    QuestManager* questManager = nullptr;
    EventService* eventService = nullptr;
    const brindle::Input* input = nullptr;
    brindle::Preferences* preferences = nullptr;
};

}  // namespace brindlemark
