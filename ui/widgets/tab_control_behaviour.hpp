#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

#include <string>
#include <vector>

namespace brindle {
class GameObject;
}  // namespace brindle

namespace brindlemark {

class UiFactory;

/// Hosts one tab at a time: the tab templates are registered in order, and setting TabIndex destroys the tab
/// shown and builds the template of the new index (through the UI factory) as a child of the host's object.
class TabControlBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    void Inject(brindle::Container& container) override;
    /// For tests and hosts made in code.
    void Inject(UiFactory& factory) { _uiService = &factory; }

    /// Appends the template path of a tab ("TowerMenu\\DefendersRosterTab").
    void RegisterTab(std::string path) { _tabTemplates.push_back(std::move(path)); }
    /// The built tab's index, -1 before the first.
    int TabIndex() const { return _tabIndex; }
    /// Builds the tab of that index; the same index or one outside the registered templates is ignored.
    void SetTabIndex(int value);
    /// The built tab's object (nullptr before the first or when its template was missing).
    brindle::GameObject* ActiveTab() const { return _activeTab.Get(); }

private:
    int _tabIndex = -1;
    std::vector<std::string> _tabTemplates;
    brindle::Ref<brindle::GameObject> _activeTab;
    UiFactory* _uiService = nullptr;
};

}  // namespace brindlemark
