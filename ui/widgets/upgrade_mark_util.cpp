/*
 * Sets the look of an upgrade mark straight on its image and animator, keeping no state of its
 * own. Show applies the quiet or lively look only to a mark it displays, so a hidden one keeps its
 * last look.
 */
#include "ui/widgets/upgrade_mark_util.hpp"

#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/image.hpp"

namespace brindlemark {

void UpgradeMarkUtil::Show(const brindle::Ref<brindle::Image>& mark, bool shown, bool quiet) {
    brindle::Image* image = mark.Get();
    if (!image) return;
    image->GetGameObject().SetActive(shown);
    if (shown) SetQuiet(mark, quiet);
}

void UpgradeMarkUtil::SetQuiet(const brindle::Ref<brindle::Image>& mark, bool quiet) {
    brindle::Image* image = mark.Get();
    if (!image) return;
    if (auto* animator = image->GetGameObject().GetComponent<brindle::Animator>()) {
        animator->SetEnabled(!quiet);
        // A stopped animation would otherwise keep the mark at whatever size its pulse had reached.
        if (quiet) image->GetTransform().SetLocalScale({1, 1, 1});
    }
    // Runs with or without an animator, and changes only alpha, so the tint's colour survives.
    image->Tint.a = quiet ? QUIET_ALPHA : 1.0f;
}

}  // namespace brindlemark
