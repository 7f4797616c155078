/*
 * Keeps one mark per spell kind on a target and lays the visible ones out in a row. Add copies the
 * prototype, picks the sprite by the kind's index and records the mark's home position; Remove
 * destroys a mark and drops its entry. Both end in layOut, which recomputes the whole row from the
 * stored homes.
 */
#include "battle/ui/tactical_spell_marks.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/i_factory.hpp"

#include <algorithm>

namespace brindlemark {

brindle::GameObject* TacticalSpellMarks::Add(const std::string& kind, brindle::GameObject& target, const Look& look,
                                             const Placement& placement) {
    // Find also returns hidden marks, so a kind without a sprite is not added twice either.
    if (Find(kind) || !look.Factory || !look.Prototype) return nullptr;
    brindle::GameObject* mark = look.Factory->Create(
        FactoryDescriptionBuilder::Prototype(look.Prototype).Parent(&target).UseDefaultTemplatePosition().Build());
    if (!mark) return nullptr;
    std::size_t index = 0;
    bool known = false;
    if (look.Kinds) {
        const auto found = std::find(look.Kinds->begin(), look.Kinds->end(), kind);
        index = static_cast<std::size_t>(found - look.Kinds->begin());
        // Kinds and Sprites are parallel lists that may differ in length. With three kinds and two
        // sprites, the third kind has index 2, which is not below 2, so its mark is hidden. A kind
        // not in the list gets the index past the end and is hidden as well.
        known = found != look.Kinds->end() && look.Sprites && index < look.Sprites->size();
    }
    if (auto* renderer = mark->GetComponent<brindle::SpriteRenderer>(); renderer && known && look.Library)
        renderer->SetSprite((*look.Sprites)[index], *look.Library);
    mark->SetActive(known);
    brindle::Transform& transform = mark->GetTransform();
    if (placement.Scale != 1.0f) transform.SetLocalScale({placement.Scale, placement.Scale, 1.0f});
    // A stale entry of a mark destroyed from outside gives its place up.
    std::erase_if(_marks, [&](const Mark& m) { return m.Kind == kind; });
    // Home is read before layOut moves the mark. Offsets are added to Home, not to the current
    // position, so repeated layouts do not drift.
    _marks.push_back({kind, mark->GetRef(), transform.LocalPosition() + placement.Shift});
    layOut();
    return mark;
}

void TacticalSpellMarks::Remove(const std::string& kind) {
    auto it = std::find_if(_marks.begin(), _marks.end(), [&](const Mark& m) { return m.Kind == kind; });
    if (it == _marks.end()) return;
    if (brindle::GameObject* mark = it->Object.Get()) mark->Destroy();
    // The entry must go before layOut runs, so that the removed mark takes no place in the row.
    _marks.erase(it);
    layOut();
}

brindle::GameObject* TacticalSpellMarks::Find(const std::string& kind) const {
    auto it = std::find_if(_marks.begin(), _marks.end(), [&](const Mark& m) { return m.Kind == kind; });
    return it == _marks.end() ? nullptr : it->Object.Get();
}

void TacticalSpellMarks::layOut() {
    // Only the marks that show take a place in the row.
    std::vector<std::pair<brindle::GameObject*, brindle::Vector3>> shown;
    for (const Mark& m : _marks)
        if (brindle::GameObject* object = m.Object.Get(); object && object->ActiveSelf())
            shown.emplace_back(object, m.Home);
    if (shown.empty()) return;
    // Three marks give middle 1 and offsets -30, 0 and 30; two give 0.5 and offsets -15 and 15.
    const float middle = static_cast<float>(shown.size() - 1) / 2.0f;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const float offset = (static_cast<float>(i) - middle) * SPACING;
        shown[i].first->GetTransform().SetLocalPosition(shown[i].second + brindle::Vector3(offset, 0.0f, 0.0f));
    }
}

}  // namespace brindlemark
