/*
 * Swaps the content of a tab host: a new index destroys the shown tab and has the UI factory build
 * the next one under the host. Templates have to be registered before their index is set.
 */
#include "ui/widgets/tab_control_behaviour.hpp"

#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/ui_factory.hpp"

namespace brindlemark {

void TabControlBehaviour::Inject(brindle::Container& container) { _uiService = container.TryResolve<UiFactory>(); }

void TabControlBehaviour::SetTabIndex(int value) {
    // With three templates, 0 to 2 are accepted; -1 is refused, so a host cannot be set back to
    // its empty start.
    if (value == _tabIndex || value < 0 || value >= static_cast<int>(_tabTemplates.size())) return;
    if (brindle::GameObject* shown = _activeTab.Get()) shown->Destroy();
    // Cleared before the early return below, so ActiveTab does not hand out the destroyed tab.
    _activeTab = nullptr;
    _tabIndex = value;
    if (!_uiService) {
        brindle::Log::Warning("Tab control '" + GetGameObject().Name() + "' has no UI factory");
        return;
    }
    _activeTab = _uiService->Create(FactoryDescriptionBuilder::Object(EFactoryType::UI)
                                        .Template(_tabTemplates[static_cast<size_t>(value)])
                                        .Parent(&GetGameObject())
                                        .UseDefaultTemplatePosition()
                                        .Build());
}

}  // namespace brindlemark
