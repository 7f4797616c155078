#include "progression/progression_types.hpp"

#include "engine/assets/type_registry.hpp"
#include "progression/quest_test_behaviour.hpp"

namespace brindlemark {

void registerProgressionTypes([[maybe_unused]] brindle::TypeRegistry& registry) {
#ifdef BRINDLEMARK_DEV
    registry.Register<QuestTestBehaviour>("QuestTestBehaviour");
#endif
}

}  // namespace brindlemark
