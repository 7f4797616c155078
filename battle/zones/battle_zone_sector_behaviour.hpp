#pragma once

#include "battle/ui/tactical_spell_marks.hpp"
#include "battle/zones/i_battle_sector.hpp"
#include "battle/zones/sector_attachments_collection.hpp"
#include "engine/core/vector3.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/physics/i_trigger_handler_2d.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/services/i_touch_selectable.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brindle {
class Animator;
class Collider2D;
class SpriteLibrary;
class SpriteRenderer;
}  // namespace brindle

namespace brindlemark {

class BattleStateChangeEvent;
class BattleZoneBehaviour;
class CharacterDeadEvent;
class DefenceZoneSelectorBehaviour;
class DumbHintEvent;
class EventService;
class ICharacterView;
class IFactory;
class ITutorialTapFilter;
class InBattleSelectEvent;
class ObjectTouchedEvent;
class SectorIndicationPanelBehaviour;
class SoundManager;
class SpellSearchTargetEvent;
class SquadController;
class TacticalPauseEvent;
class TacticalPauseSpellTargetEvent;

/// What a sector shows of a selected floor's reach.
enum class ESectorIndication { None = 0, AvailableForAttack = 1, AvailableForAttackHalf = 2 };

/// One of the six sectors of the battle zone: a trigger box that knows which enemies stand inside it and packs the
/// squad holding it into a row from its right edge (2 units of padding). It lights up when a selected floor can
/// shoot it and turns the player's two taps (a floor selector, then a sector) into the floor's attack order; it also
/// shows the spell-target marker, the tactical-pause highlight and the marks of spells queued on it, the idle hint's
/// blink and the tutorial's highlight. Needs a BoxCollider2D on its object. Main thread only.
class BattleZoneSectorBehaviour : public brindle::Component,
                                  public brindle::IInjectable,
                                  public brindle::ITriggerHandler2D,
                                  public IBattleSector,
                                  public ITouchSelectable {
public:
    /// Gap between the sector's right edge and its first character, world units.
    static constexpr float POSITION_PADDING = 2.0f;
    /// A "red-moon-light" mark is drawn larger and this far left of the mark template's place, world units.
    static constexpr float RED_MOON_MARK_SCALE = 2.0f;
    static constexpr float RED_MOON_MARK_SHIFT_X = -22.0f;

    /// Sector index, 0 nearest the tower; -1 until the battle zone sets it.
    int Index = -1;

    // Set in the scene.
    /// Shown while a spell that targets battle sectors is aimed.
    brindle::Ref<brindle::GameObject> SpellTarget;
    /// Sprite keys of the indication.
    std::string AvailableForAttackSprite;
    std::string AvailableForAttackHalfSprite;
    /// Carries the indication's sprite renderer and the hint's "Blick" animator.
    brindle::Ref<brindle::GameObject> HighlightedSector;
    /// Shown on every sector during a tactical pause, while the sector shows no indication.
    brindle::Ref<brindle::SpriteRenderer> HighlightTactic;
    /// The sector's panel of the floors shooting at it.
    brindle::Ref<SectorIndicationPanelBehaviour> IndicationPanel;
    /// Copied under the sector as the mark of a queued spell (kept inactive itself).
    brindle::Ref<brindle::GameObject> TacticalPauseSpell;
    /// Mark sprite keys and the spell kinds they stand for, in the same order.
    std::vector<std::string> TacticalSpells;
    std::vector<std::string> TacticalSpellsKinds;
    /// The tutorial's highlight.
    brindle::Ref<brindle::GameObject> Backlight;

    /// What the sector works with. Events must outlive the component; the rest may be null (silent, no marks,
    /// no sprites, the other sectors not hidden after an order).
    struct Services {
        EventService* Events = nullptr;
        SoundManager* Sounds = nullptr;
        /// Copies the tactical mark.
        IFactory* Copies = nullptr;
        brindle::SpriteLibrary* Sprites = nullptr;
        BattleZoneBehaviour* Zone = nullptr;
    };

    void Inject(brindle::Container& container) override;
    /// eventService must outlive the component.
    void Inject(EventService& eventService);
    void Inject(Services services);

    /// The squad holding the sector, or nullptr. Setting another squad empties the packed row.
    SquadController* Squad() const { return _squad; }
    void SetSquad(SquadController* squad);

    /// A place in the row for the enemy object (its character's view), or none (with a debug line).
    std::optional<brindle::Vector3> Attach(brindle::GameObject& enemy);
    /// Frees the enemy's place in the row, if it has one.
    void Detach(brindle::GameObject& enemy);
    /// Half of the sector's free width: the margin that centres the row.
    float GetOffset() const;
    /// The squad loses the sector, then the enemy list is emptied.
    void Clear();
    /// Shows no indication.
    void Hide();
    /// Shows or hides the tutorial's highlight.
    void SetBacklightVisible(bool visible);
    ESectorIndication Indication() const { return _indication; }
    /// The name taps report for the sector: "Sector" followed by Index + 1.
    std::string SectorName() const;
    /// The mark shown for a queued spell of that kind, or nullptr.
    brindle::GameObject* TacticalMark(const std::string& kind) const;

    int SectorIndex() const override { return Index; }
    std::vector<brindle::Ref<brindle::GameObject>> GetEnemies() const override;
    ISquad* SectorSquad() const override;

    void OnTriggerEnter2D(brindle::Collider2D& other) override;
    void OnTriggerExit2D(brindle::Collider2D& other) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    SectorAttachmentsCollection& attachments();
    void removeEnemy(brindle::GameObject* enemy);
    void clearEnemies();
    const ITutorialTapFilter* tutorial() const;
    brindle::SpriteRenderer* indicationRenderer() const;
    brindle::Animator* animator() const;
    void setIndication(ESectorIndication indication);
    void setTacticHighlight(bool visible);
    bool handleBattleStateChange(const BattleStateChangeEvent& message);
    bool handleObjectTouched(const ObjectTouchedEvent& message);
    bool handleCharacterDeath(const CharacterDeadEvent& message);
    bool handleSpellSearchTarget(const SpellSearchTargetEvent& message);
    bool handleTacticalPause(const TacticalPauseEvent& message);
    bool handleTacticalPauseSpellTarget(const TacticalPauseSpellTargetEvent& message);
    bool handleDumbHint(const DumbHintEvent& message);
    bool handleInBattleSelect(const InBattleSelectEvent& message);

    Services _services;
    EventService* _eventService = nullptr;
    std::optional<SubscriptionHolder> _subscriptions;
    std::vector<brindle::Ref<brindle::GameObject>> _enemiesInSector;
    SquadController* _squad = nullptr;
    std::optional<SectorAttachmentsCollection> _attachments;
    std::map<const brindle::HandleBlock*, const ICharacterView*> _characterViewMap;
    TacticalSpellMarks _tacticalSpells;
    brindle::Ref<DefenceZoneSelectorBehaviour> _previousTouchedSelector;
    ESectorIndication _indication = ESectorIndication::None;
    bool _isBattleStarted = false;
    bool _tacticalPause = false;
};

}  // namespace brindlemark
