#pragma once

#include "foundation/models/json_field.hpp"
#include "progression/town/e_action_type.hpp"

#include <string>
#include <tuple>
#include <vector>

namespace brindlemark {

/// One step of a walker's action.
struct TownCharacterActionStep {
    EActionType Type = EActionType::Idle;
    /// For Point: the place to walk to.
    std::string Target{};
    /// The animation variant: n plays "Idle" and "Special" followed by n + 1.
    int AnimationSetup = 0;
    /// For Idle and Special: how many loops.
    int Count = 0;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Type", &TownCharacterActionStep::Type),
                               Field("Target", &TownCharacterActionStep::Target),
                               Field("AnimationSetup", &TownCharacterActionStep::AnimationSetup),
                               Field("Count", &TownCharacterActionStep::Count));
    }
};

/// One of a walker's actions: its steps in order.
struct TownCharacterAction {
    std::vector<TownCharacterActionStep> ActionSteps{};

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("ActionSteps", &TownCharacterAction::ActionSteps));
    }
};

/// A walker of the town ("TownModels/C").
struct TownCharacterModel {
    /// The walker's template name (lower-cased, under the town's templates).
    std::string Kind{};
    /// The place where it starts.
    std::string StartPosition{};
    /// Read with the record; walkers keep one pace.
    float Speed = 0.0f;
    /// Actions performed before it idles for good.
    int Limit = 0;
    std::vector<TownCharacterAction> Actions{};

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Kind", &TownCharacterModel::Kind),
                               Field("StartPosition", &TownCharacterModel::StartPosition),
                               Field("Speed", &TownCharacterModel::Speed), Field("Limit", &TownCharacterModel::Limit),
                               Field("Actions", &TownCharacterModel::Actions));
    }
};

/// An animated object of the town ("TownModels/A").
struct TownSimpleModel {
    std::string Kind{};
    std::string StartPosition{};
    /// Whether it plays its "Action" animation now and then.
    bool WithAction = false;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Kind", &TownSimpleModel::Kind),
                               Field("StartPosition", &TownSimpleModel::StartPosition),
                               Field("WithAction", &TownSimpleModel::WithAction));
    }
};

/// The parameter of a walker's idle and special states.
struct TownSpecialStruct {
    TownSpecialStruct(int setup, int count) : AnimationSetup(setup), AnimationCount(count) {}

    int AnimationSetup = 0;
    int AnimationCount = 0;
};

}  // namespace brindlemark
