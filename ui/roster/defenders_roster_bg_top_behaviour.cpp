/*
 * Turns a border image over so that one template can serve both edges.
 */
#include "ui/roster/defenders_roster_bg_top_behaviour.hpp"

#include "engine/scene/transform.hpp"
#include "engine/ui/image.hpp"

namespace brindlemark {

void DefendersRosterBgTopBehaviour::Rotate() {
    if (brindle::Image* top = Top.Get()) {
        brindle::Transform& t = top->GetTransform();
        // The half turn is added to the current rotation, so a second call brings the border
        // upright again.
        t.SetLocalRotation(t.LocalRotation() + 180.0f);
    }
}

}  // namespace brindlemark
