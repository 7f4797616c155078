/*
 * Carries id and health between a saved defender and its balance model; UpgradeLevel and
 * Statistics are left alone both ways.
 */
#include "foundation/models/defender_persistent_model.hpp"

#include "engine/core/guid.hpp"
#include "engine/core/log.hpp"

#include <algorithm>

namespace brindlemark {

DefenderPersistentModel::DefenderPersistentModel() : Id(brindle::Guid::NewGuid().ToString()) {}

void DefenderPersistentModel::Update(const DefenderModel& model) {
    Kind = model.Kind;
    Id = model.Id;
    Health = model.Health.Value;
}

void DefenderPersistentModel::ApplyToModel(DefenderModel& model) const {
    if (model.Kind != Kind) {
        brindle::Log::Error("Warning: wrong defender");
        return;
    }
    model.Id = Id;
    // A saved 120 against a maximum of 100 gives 100; there is no lower bound.
    model.Health.Value = std::min(Health, model.Health.MaxValue);
}

}  // namespace brindlemark
