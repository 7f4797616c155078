#pragma once

#include "engine/core/rect.hpp"
#include "engine/core/vector3.hpp"

#include <optional>
#include <vector>

namespace brindlemark {

class ICharacterView;

/// Packs the characters of the squad holding a sector into one row, from the sector's right edge leftwards. Each
/// character takes a space as wide as its view's bounds; a detached character leaves its gap for later ones.
/// World units throughout. The views are not owned and must outlive their spaces (Detach or Clear them first).
class SectorAttachmentsCollection {
public:
    /// One character's place: x from its right edge (Begin) to its left edge (End = Begin - width).
    struct OccupiedSpace {
        const ICharacterView* CharacterView = nullptr;
        float Begin = 0.0f;
        float End = 0.0f;
    };

    /// sectorBounds: the sector collider's world bounds; padding: the gap before the first character.
    SectorAttachmentsCollection(brindle::Rect sectorBounds, float padding);

    /// The position of a new space for view (its right edge, on the sector's bottom edge), or none when no gap is
    /// wide enough.
    std::optional<brindle::Vector3> Attach(const ICharacterView& view);
    /// Removes every space of view.
    void Detach(const ICharacterView& view);
    void Clear() { _spaces.clear(); }
    /// Sum of the spaces' widths.
    float GetWidth() const;
    const std::vector<OccupiedSpace>& Spaces() const { return _spaces; }

private:
    brindle::Rect _sectorBounds;
    float _padding;
    std::vector<OccupiedSpace> _spaces;
};

}  // namespace brindlemark
