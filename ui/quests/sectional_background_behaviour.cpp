/*
 * Assembles a framed background by copying template objects under its own object. Inject has to
 * come before Create, since without the factory every copy is skipped. Create runs from top to
 * bottom and sets up the copies that need it: centre rows get their index and the second border
 * copy is turned over.
 */
#include "ui/quests/sectional_background_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/factories/external_template_factory.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "ui/roster/defenders_roster_bg_center_behaviour.hpp"
#include "ui/roster/defenders_roster_bg_top_behaviour.hpp"

namespace brindlemark {

void SectionalBackgroundBehaviour::Inject(brindle::Container& container) {
    _externalTemplateFactory = &container.Resolve<ExternalTemplateFactory>();
}

brindle::GameObject* SectionalBackgroundBehaviour::clone(const brindle::Ref<brindle::GameObject>& prototype) {
    // A missing template or factory gives null, so the background is built without that piece.
    if (!prototype || !_externalTemplateFactory) return nullptr;
    brindle::GameObject* made = _externalTemplateFactory->Create(FactoryDescriptionBuilder::Prototype(prototype.Get())
                                                                     .Parent(&GetGameObject())
                                                                     .UseDefaultTemplatePosition()
                                                                     .Build());
    // The templates wait inactive; their copies are shown.
    if (made) made->SetActive(true);
    return made;
}

void SectionalBackgroundBehaviour::Create(int slotCount) {
    clone(AnyRosterBgSpaceTopTemplate);
    clone(DefendersRosterBgTopTemplate);
    for (int i = 0; i < slotCount; ++i) {
        // Rows are numbered from 0, so slotCount 4 gives indices 0 to 3; zero or less adds no
        // rows.
        if (brindle::GameObject* row = clone(DefendersRosterBgCenterTemplate)) {
            if (auto* center = row->GetComponent<DefendersRosterBgCenterBehaviour>()) center->SetIndex(i);
        }
    }
    if (brindle::GameObject* bottom = clone(DefendersRosterBgTopTemplate)) {
        // Only this copy is turned; the template and the upper border made from it stay upright.
        if (auto* top = bottom->GetComponent<DefendersRosterBgTopBehaviour>()) top->Rotate();
    }
    clone(AnyRosterBgSpaceBottomTemplate);
}

}  // namespace brindlemark
