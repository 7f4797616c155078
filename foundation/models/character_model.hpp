/*
 * The common base of EnemyModel and DefenderModel, holding kind, speeds, health and resistance as
 * plain values.
 */
#pragma once

#include "foundation/models/interactive_property.hpp"
#include "foundation/models/json_field.hpp"
#include "foundation/models/resistance_description.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

/// Balance record shared by enemies and defenders.
struct CharacterModel {
    // DefenderPersistentModel::ApplyToModel compares this with the saved kind before it changes a
    // defender.
    std::string Kind{};
    float Speed = 0.0f;
    float ConstantSpeed = 0.0f;
    /// Health; 100 of 100 by default.
    InteractiveProperty<int> Health = InteractiveProperty<int>(100, 100);
    ResistanceDescription Resistance{};

    bool operator==(const CharacterModel&) const = default;

    // Both derived records join this tuple in front of their own fields, so an entry added here
    // shows up in each of them.
    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Kind", &CharacterModel::Kind), Field("Speed", &CharacterModel::Speed),
                               Field("ConstantSpeed", &CharacterModel::ConstantSpeed),
                               Field("Health", &CharacterModel::Health),
                               Field("Resistance", &CharacterModel::Resistance));
    }
};

}  // namespace brindlemark
