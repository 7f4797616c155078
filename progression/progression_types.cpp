#include "progression/progression_types.hpp"

#include "engine/assets/type_registry.hpp"
#include "progression/quest_test_behaviour.hpp"

namespace brindlemark {

void registerProgressionTypes(brindle::TypeRegistry& registry) {
    // In every build, so that the scene reads the same; it reads keys only in development builds.
    registry.Register<QuestTestBehaviour>("QuestTestBehaviour");
}

}  // namespace brindlemark
