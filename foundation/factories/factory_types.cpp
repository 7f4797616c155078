#include "foundation/factories/factory_types.hpp"

#include "engine/assets/type_registry.hpp"
#include "foundation/factories/pool_object.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"
#include "foundation/ui/ui_base_behaviour.hpp"

namespace brindlemark {

void registerScreenAndPoolTypes(brindle::TypeRegistry& registry) {
    registry.Register<PoolObject>("PoolObject");
    registry.Register<UiBaseBehaviour>("UiBaseBehaviour").Field("Pause", &UiBaseBehaviour::Pause);
    // A plain screen: templates of screens without code of their own.
    registry.Register<BackstackHandlerBehaviour>("BackstackHandlerBehaviour").Field("Pause", &UiBaseBehaviour::Pause);
}

}  // namespace brindlemark
