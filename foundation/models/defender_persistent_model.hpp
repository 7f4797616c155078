#pragma once

#include "foundation/models/defender_model.hpp"
#include "foundation/models/json_field.hpp"
#include "foundation/models/statistics.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

/// One owned defender as saved: identity, kind, current health, level and battle record.
struct DefenderPersistentModel {
    /// A fresh identifier (GUID text) for every new record.
    std::string Id;
    std::string Kind;
    /// Current health.
    int Health = 0;
    int UpgradeLevel = 0;
    brindlemark::Statistics Statistics{};

    DefenderPersistentModel();

    /// Copies the model's kind, id and current health into this record.
    void Update(const DefenderModel& model);
    /// Gives the model this record's id and its saved health, capped at the model's maximum. A model of another
    /// kind is left unchanged and the error line "Warning: wrong defender" is written.
    void ApplyToModel(DefenderModel& model) const;

    bool operator==(const DefenderPersistentModel&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Id", &DefenderPersistentModel::Id), Field("Kind", &DefenderPersistentModel::Kind),
                               Field("Health", &DefenderPersistentModel::Health),
                               Field("UpgradeLevel", &DefenderPersistentModel::UpgradeLevel),
                               Field("Statistics", &DefenderPersistentModel::Statistics));
    }
};

}  // namespace brindlemark
