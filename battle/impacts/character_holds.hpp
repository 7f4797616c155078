#pragma once

#include "engine/scene/ref.hpp"

#include <utility>
#include <vector>

namespace brindlemark {

class CharacterBehaviour;

/// Counts the impacts that hold each character still (stun, coolness, ice trap, roots): the character is stunned
/// from the first hold and let go only when the last one ends, so the first to end never releases a character that
/// another still holds. Main thread only.
class CharacterHolds {
public:
    /// One more hold on the character; the first stuns it.
    void Hold(CharacterBehaviour& character);
    /// One hold less; the last lets it go. A character held by nothing is left as it is.
    void Release(CharacterBehaviour& character);
    /// Holds on the character now (0 for none).
    int Count(const CharacterBehaviour& character) const;
    /// Forgets every count (the characters stay as they are).
    void Clear() { _holds.clear(); }

private:
    std::vector<std::pair<brindle::Ref<CharacterBehaviour>, int>> _holds;
};

}  // namespace brindlemark
