#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace brindle {
class GameObject;
}

namespace brindlemark {

class ExternalTemplateFactory;

/// A background made of the roster's pieces: a spacer, a top border, one centre row per slot, the top border
/// turned upside down as the bottom border, and a spacer, each copied under this object from its template.
class SectionalBackgroundBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    brindle::Ref<brindle::GameObject> AnyRosterBgSpaceTopTemplate;
    brindle::Ref<brindle::GameObject> DefendersRosterBgTopTemplate;
    brindle::Ref<brindle::GameObject> DefendersRosterBgCenterTemplate;
    brindle::Ref<brindle::GameObject> AnyRosterBgSpaceBottomTemplate;

    /// Resolves the factory that copies scene objects.
    void Inject(brindle::Container& container) override;
    /// Builds the background for slotCount rows.
    void Create(int slotCount);

private:
    brindle::GameObject* clone(const brindle::Ref<brindle::GameObject>& prototype);

    ExternalTemplateFactory* _externalTemplateFactory = nullptr;
};

}  // namespace brindlemark
