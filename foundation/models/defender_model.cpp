/*
 * Gives each default-constructed model its own GUID, so two of them compare unequal.
 */
#include "foundation/models/defender_model.hpp"

#include "engine/core/guid.hpp"

namespace brindlemark {

DefenderModel::DefenderModel() : Id(brindle::Guid::NewGuid().ToString()) {}

}  // namespace brindlemark
