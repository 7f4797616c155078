#pragma once

#include "engine/scene/ref.hpp"

namespace brindle {
class Image;
}  // namespace brindle

namespace brindlemark {

/// The upgrade mark of the roster and weapon cards: an image whose Animator (optional) draws the eye to an
/// upgrade the player has not looked at yet. A mark of an upgrade already seen is quiet: still, and half
/// transparent. A reference the template leaves empty is skipped. Main thread only.
class UpgradeMarkUtil {
public:
    /// Alpha of a quiet mark.
    static constexpr float QUIET_ALPHA = 0.5f;

    /// Shows or hides the mark; a shown mark is quiet or lively as asked.
    static void Show(const brindle::Ref<brindle::Image>& mark, bool shown, bool quiet);
    /// Stops the mark's animation at its resting size and halves its alpha, or starts it again at full alpha.
    static void SetQuiet(const brindle::Ref<brindle::Image>& mark, bool quiet);
};

}  // namespace brindlemark
