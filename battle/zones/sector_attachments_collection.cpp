/*
 * Keeps a row of spaces ordered from right to left and finds room for new characters by first fit.
 * Attach relies on that order to measure gaps between neighbours, and Detach keeps it, since
 * erasing never reorders the rest.
 */
#include "battle/zones/sector_attachments_collection.hpp"

#include "battle/ai/i_character_view.hpp"

#include <algorithm>
#include <cmath>

namespace brindlemark {

SectorAttachmentsCollection::SectorAttachmentsCollection(brindle::Rect sectorBounds, float padding)
    : _sectorBounds(sectorBounds), _padding(padding) {}

std::optional<brindle::Vector3> SectorAttachmentsCollection::Attach(const ICharacterView& view) {
    const float width = view.Bounds().width;
    const float bottom = _sectorBounds.Min().y;
    if (_spaces.empty()) {
        const float begin = _sectorBounds.Max().x - _padding;
        _spaces.push_back({&view, begin, begin - width});
        return brindle::Vector3{begin, bottom, 0.0f};
    }
    for (size_t i = 0; i < _spaces.size(); ++i) {
        // The gap left of space i runs to the next space, or to the sector's left edge after the last one.
        const float gapEnd = i + 1 < _spaces.size() ? _spaces[i + 1].Begin : _sectorBounds.Min().x;
        // With bounds from x = 0 to 30 and padding 2, a first character 5 wide takes 28 to 23. The
        // next, 4 wide, sees a gap of 23 and takes 23 to 19.
        if (std::fabs(_spaces[i].End - gapEnd) < width) continue;
        const float begin = _spaces[i].End;
        _spaces.insert(_spaces.begin() + static_cast<std::ptrdiff_t>(i) + 1, {&view, begin, begin - width});
        return brindle::Vector3{begin, bottom, 0.0f};
    }
    return std::nullopt;
}

void SectorAttachmentsCollection::Detach(const ICharacterView& view) {
    std::erase_if(_spaces, [&](const OccupiedSpace& space) { return space.CharacterView == &view; });
}

float SectorAttachmentsCollection::GetWidth() const {
    float width = 0.0f;
    // Gaps and the padding are not counted: widths 5 and 4 give 9 wherever they stand.
    for (const OccupiedSpace& space : _spaces) width += space.Begin - space.End;
    return width;
}

}  // namespace brindlemark
