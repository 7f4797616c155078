#pragma once

#include "battle/ui/tactical_spell_marks.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/services/i_touch_selectable.hpp"

#include <optional>
#include <string>
#include <vector>

namespace brindle {
class Animator;
class SpriteLibrary;
class SpriteRenderer;
}  // namespace brindle

namespace brindlemark {

class BattleStateChangeEvent;
class CharacterDeadEvent;
class DefenceZoneBehaviour;
class DumbHintEvent;
class EventService;
class IFactory;
class ITutorialTapFilter;
class ObjectTouchedEvent;
class SoundManager;
class SpellSearchTargetEvent;
class TacticalPauseSpellTargetEvent;

/// The frame over one tower floor in battle. Tapping it while the floor has a living defender selects the floor
/// (its frame shows), so that the next tap on a battle sector gives the floor its target; a tap anywhere but on a
/// sector, a spell's target search, a floor left without living defenders or the battle's end deselects it. It also
/// blinks for the idle hint, carries the tutorial's highlight and shows the marks of spells queued on the floor
/// during a tactical pause. The tower makes one per selectable floor and names it after the floor type followed by
/// "FloorSelector". Needs a collider on its object to be tapped. Main thread only.
class DefenceZoneSelectorBehaviour : public brindle::Component, public brindle::IInjectable, public ITouchSelectable {
public:
    /// How far a "heal-heroes" mark sits from the mark template's place, world units.
    static constexpr float HEAL_HEROES_MARK_SHIFT_X = 43.0f;
    static constexpr float HEAL_HEROES_MARK_SHIFT_Y = 20.0f;

    // Set in the template.
    /// Frame sprite keys per floor type.
    std::string BowFrame;
    std::string RifleFrame;
    std::string MortarFrame;
    std::string BallistaFrame;
    /// The frame's renderer (on a child that may carry the "Blick" animator).
    brindle::Ref<brindle::SpriteRenderer> Frame;
    /// The tutorial's highlight child.
    brindle::Ref<brindle::GameObject> TutorialBacklight;
    /// Copied under the selector as the mark of a queued spell (kept inactive itself).
    brindle::Ref<brindle::GameObject> TacticalPauseSpell;
    /// Mark sprite keys and the spell kinds they stand for, in the same order.
    std::vector<std::string> TacticalSpells;
    std::vector<std::string> TacticalSpellsKinds;

    void Inject(brindle::Container& container) override;
    /// events must outlive the component; sounds, copies and sprites may be null (silent, no marks, no sprites).
    void Inject(EventService& events, SoundManager* sounds, IFactory* copies, brindle::SpriteLibrary* sprites);

    /// The floor's object (it carries the DefenceZoneBehaviour); setting it picks the frame sprite of its type.
    brindle::GameObject* DefenceZone() const { return _defenceZone.Get(); }
    void SetDefenceZone(brindle::GameObject* floor);
    /// The floor's component, or nullptr.
    DefenceZoneBehaviour* Floor() const;

    /// Whether the floor is selected. Going from true to false publishes InBattleSelectEvent(DeselectFloor); the
    /// frame shows while it is true.
    bool Active() const { return _active; }
    void SetActive(bool active);
    /// Shows or hides the tutorial's highlight.
    void SetBacklight(bool visible);
    /// The mark shown for a queued spell of that kind, or nullptr.
    brindle::GameObject* TacticalMark(const std::string& kind) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const ITutorialTapFilter* tutorial() const;
    brindle::Animator* animator() const;
    void showFrame(bool visible);
    bool handleBattleStateChange(const BattleStateChangeEvent& message);
    bool handleObjectTouched(const ObjectTouchedEvent& message);
    bool handleCharacterDead(const CharacterDeadEvent& message);
    bool handleTacticalPauseSpellTarget(const TacticalPauseSpellTargetEvent& message);
    bool handleSpellSearchTarget(const SpellSearchTargetEvent& message);
    bool handleDumbHint(const DumbHintEvent& message);

    EventService* _eventService = nullptr;
    SoundManager* _soundManager = nullptr;
    IFactory* _factory = nullptr;
    brindle::SpriteLibrary* _sprites = nullptr;
    std::optional<SubscriptionHolder> _subscriptions;
    brindle::Ref<brindle::GameObject> _defenceZone;
    TacticalSpellMarks _tacticalSpells;
    bool _isBattleStarted = false;
    bool _active = false;
};

}  // namespace brindlemark
