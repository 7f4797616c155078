#pragma once

#include "foundation/models/mission.hpp"

#include <optional>
#include <string>
#include <vector>

namespace brindlemark {

struct TutorialModel;

/// What the tutorial service asks of the on-screen tutorial (the component on the scene object named "Tutorial").
class ITutorialPresenter {
public:
    virtual ~ITutorialPresenter() = default;

    /// Hands over the script and the stage to begin at (the presenter may jump to a debug stage instead).
    virtual void SetModel(const TutorialModel& model, int stageNum) = 0;
    /// Index of the current stage.
    virtual int GetStageNum() const = 0;
    /// A stage is on screen.
    virtual bool HasPlayingStage() const = 0;
    /// The current stage waits for a tap on a town object.
    virtual bool HasWaitSpriteClick() const = 0;
    /// The second tutorial battle while the current stage offers it; else none.
    virtual std::optional<std::vector<Mission>> GetMissions() const = 0;
    /// The current stage's roster tab; empty without a stage.
    virtual std::string GetTabToOpen() const = 0;
    /// Whether a tap on the town object named `backlight` may act now.
    virtual bool CanPressSprite(const std::string& backlight) const = 0;
    /// Whether a tap on the canvas button named `button` may act now.
    virtual bool CanPressButton(const std::string& button) const = 0;
};

}  // namespace brindlemark
