/*
 * Picks the side borders of one background row from a list of sprites, using the row's index.
 */
#include "ui/roster/defenders_roster_bg_center_behaviour.hpp"

#include "engine/ui/image.hpp"

namespace brindlemark {

void DefendersRosterBgCenterBehaviour::SetIndex(int index) {
    const int n = static_cast<int>(SideBorderSprites.size());
    if (n == 0) return;
    // The index wraps in both directions: with 3 sprites, 4 gives 1 and -1 gives 2.
    const int i = ((index % n) + n) % n;
    if (brindle::Image* left = Left.Get()) left->SpriteKey = SideBorderSprites[static_cast<size_t>(i)];
    // The right side counts from the end: with 3 sprites, i = 0 puts sprite 0 left and sprite 2
    // right.
    if (brindle::Image* right = Right.Get()) right->SpriteKey = SideBorderSprites[static_cast<size_t>(n - 1 - i)];
}

}  // namespace brindlemark
