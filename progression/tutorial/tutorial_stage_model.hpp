#pragma once

#include "foundation/models/enums/e_tutorial_checkpoint_type.hpp"
#include "foundation/models/enums/e_tutorial_click_type.hpp"
#include "foundation/models/enums/e_tutorial_condition_type.hpp"
#include "foundation/models/enums/e_tutorial_trigger.hpp"
#include "foundation/models/json_field.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

/// One stage of the tutorial script. Keys absent from the script keep these defaults.
struct TutorialStageModel {
    /// Localisation key of the trainer's words; empty: no speech cloud.
    std::string Text{};
    /// "x y" as fractions of the canvas, y from the top; empty: the centre.
    std::string TextAnchor{};
    /// Name of the scene object to highlight; "Battle Zone" and "BattleSectorBySquadKind" are special.
    std::string Backlight{};
    /// Read with the stage; nothing uses it.
    float BacklightDelay = 0.0f;
    /// The moment at which the stage starts; None: at once.
    ETutorialTrigger Trigger = ETutorialTrigger::None;
    /// What the player taps to finish the stage; None: it finishes right after it starts.
    ETutorialClickType ClickType = ETutorialClickType::None;
    /// Start or Finish of a block that is resumed from its beginning.
    ETutorialCheckpointType Checkpoint = ETutorialCheckpointType::None;
    /// Extra test before the stage starts.
    ETutorialConditionType Condition = ETutorialConditionType::None;
    /// Name of the object the tap must hit; empty: any.
    std::string Subject{};
    /// Roster tab to open.
    std::string TabToOpen{};
    /// Game time stops while the stage plays.
    bool Pause = false;
    /// Starting the tutorial here starts the first tutorial battle.
    bool FirstMission = false;
    /// The missions map offers the second tutorial battle while this stage is current.
    bool SecondMission = false;
    /// From here on spells may be used.
    bool SpellsPanel = false;
    /// From here on the tactical pause may be used.
    bool PauseButton = false;
    /// From here on defenders take damage.
    bool DamageOnDefenders = false;
    /// From here on taps on floors and sectors are no longer filtered.
    bool AttackEnemiesOnWay = false;
    /// The highlighted widget stays in place and the lock is fully transparent.
    bool BacklightSubjectOverlayException = false;
    /// Reaching this stage saves the next one as the resume point.
    bool Skip = false;
    /// From here on the one-hit kills end.
    bool OneShotOff = false;
    /// Debug jump: the first stage with it becomes current when the script is loaded.
    bool Goto = false;

    bool operator==(const TutorialStageModel&) const = default;

    static constexpr auto JsonFields() {
        using S = TutorialStageModel;
        return std::make_tuple(
            Field("Text", &S::Text), Field("TextAnchor", &S::TextAnchor), Field("Backlight", &S::Backlight),
            Field("BacklightDelay", &S::BacklightDelay), Field("Trigger", &S::Trigger),
            Field("ClickType", &S::ClickType), Field("Checkpoint", &S::Checkpoint), Field("Condition", &S::Condition),
            Field("Subject", &S::Subject), Field("TabToOpen", &S::TabToOpen), Field("Pause", &S::Pause),
            Field("FirstMission", &S::FirstMission), Field("SecondMission", &S::SecondMission),
            Field("SpellsPanel", &S::SpellsPanel), Field("PauseButton", &S::PauseButton),
            Field("DamageOnDefenders", &S::DamageOnDefenders), Field("AttackEnemiesOnWay", &S::AttackEnemiesOnWay),
            Field("BacklightSubjectOverlayException", &S::BacklightSubjectOverlayException), Field("Skip", &S::Skip),
            Field("OneShotOff", &S::OneShotOff), Field("Goto", &S::Goto));
    }
};

}  // namespace brindlemark
