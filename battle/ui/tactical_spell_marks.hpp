#pragma once

#include "engine/core/vector3.hpp"
#include "engine/scene/ref.hpp"

#include <string>
#include <vector>

namespace brindle {
class GameObject;
class SpriteLibrary;
}  // namespace brindle

namespace brindlemark {

class IFactory;

/// The marks of the spells queued on one target (a battle sector or a floor selector) during a tactical pause: at
/// most one per spell kind, each a copy of the target's mark template showing the kind's sprite. Marks of several
/// kinds on one target stand side by side in a row centred on the template's place, so that none hides another.
class TacticalSpellMarks {
public:
    /// World units between the middles of two neighbouring marks.
    static constexpr float SPACING = 30.0f;

    /// What a target's marks are made of; the pointers are the target's own fields and must outlive the call.
    struct Look {
        /// The mark template (a child of the target), copied for every kind.
        brindle::GameObject* Prototype = nullptr;
        /// Mark sprite per kind, in the order of Kinds; a kind without a sprite gets a hidden mark.
        const std::vector<std::string>* Sprites = nullptr;
        const std::vector<std::string>* Kinds = nullptr;
        /// Makes the copies; none makes no mark.
        IFactory* Factory = nullptr;
        /// Loads the sprites; none leaves the template's sprite.
        brindle::SpriteLibrary* Library = nullptr;
    };

    /// Where a kind's mark stands apart from the row: moved by Shift (world units) and scaled by Scale.
    struct Placement {
        brindle::Vector3 Shift{0.0f, 0.0f, 0.0f};
        float Scale = 1.0f;
    };

    /// Makes the mark of kind under target, unless it has one already. Returns the new mark, or nullptr when none
    /// was made.
    brindle::GameObject* Add(const std::string& kind, brindle::GameObject& target, const Look& look,
                             const Placement& placement);
    /// Destroys the mark of kind, when there is one; the others close the row.
    void Remove(const std::string& kind);
    /// The live mark of kind, or nullptr.
    brindle::GameObject* Find(const std::string& kind) const;

private:
    struct Mark {
        std::string Kind;
        brindle::Ref<brindle::GameObject> Object;
        /// Its local position before the row moves it.
        brindle::Vector3 Home;
    };

    void layOut();

    /// In the order the spells were queued.
    std::vector<Mark> _marks;
};

}  // namespace brindlemark
