#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/models/enums/e_zone_type.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {
class GameObject;
class Text;
}  // namespace brindle

namespace brindlemark {

class DefendersManager;
class DragSlotBehaviour;
class EventService;
class GameModelService;
class Hint;
class IBackendClient;
class MagicManager;
class SoundManager;
class SpellAssignmentChangedEvent;
class TowerUpgradedEvent;
class TowerZoneModelChangedEvent;
class TutorialService;
class UiButtonPressedEvent;
class UiDragStartedEvent;
class UiPopBackstack;
class UiService;
class WeaponAssignedEvent;

/// The tower menu ("TowerMenu\\Menu"): a weapon slot per floor type, four defender cells per floor type and five
/// spell slots, with a card on every slot that holds something. A tap on a slot or card opens the roster as a
/// selector for it and applies its choice when it closes; cards are dragged between slots or into the bin;
/// autofill rebuilds the defenders and spells from scratch. Changes stay in the player model until the menu
/// closes, which sends the whole assignment to the backend, whichever way it closes.
class MenuBehaviour : public BackstackHandlerBehaviour, public brindle::IInjectable {
public:
    static constexpr const char* DEFENDER_KEY = "defender_key";
    static constexpr const char* WEAPON_KEY = "weapon_key";
    static constexpr const char* SPELL_KEY = "spell_key";
    static constexpr int MAX_SPELL_SLOTS = 5;

    /// Autofill candidate.
    struct DefenderContext {
        std::string ID;
        /// The floor of each damage skill, in skill order.
        std::vector<EZoneType> Floors;
        int UpgradeLevel = 0;
        /// 2 for a defender made for that floor alone, 1 for one that also serves it, else 0.
        int GetRatioByFloor(EZoneType floor) const;
    };

    brindle::Ref<brindle::GameObject> WeaponsGrid;
    brindle::Ref<brindle::GameObject> DefendersGrid;
    brindle::Ref<brindle::GameObject> MagicGrid;
    brindle::Ref<brindle::Text> FreeDefendersCounter;
    brindle::Ref<brindle::Text> FreeSpellsCounter;
    brindle::Ref<Hint> HintDefenders;
    brindle::Ref<Hint> HintSpells;

    MenuBehaviour();
    ~MenuBehaviour() override;

    void Inject(brindle::Container& container) override;

    void HandleBackButtonClick();
    void HandleUpgradeButtonClick();
    void HandleAutofillButton();

    /// The slot objects, for the tutorial and tests.
    DragSlotBehaviour* WeaponSlot(EZoneType type) const;
    DragSlotBehaviour* DefenderSlot(EZoneType type, int cell) const;
    DragSlotBehaviour* SpellSlot(int slot) const;

protected:
    void Start() override;
    void show() override;
    void handleDestroy() override;

private:
    void refresh();
    void initWeaponsSlots();
    void initDefendersSlots();
    void initSpellsSlots();
    void initWeapons();
    void initDefenders();
    void initSpells();
    void refreshSpellLocks();
    void refreshDefenderLocks();
    static void save(const std::shared_ptr<bool>& saved, IBackendClient* backend, GameModelService& models);
    void sendTutorialTrigger();
    brindle::GameObject* createUnder(const char* path, brindle::GameObject* parent);
    void destroyCards(bool (*carries)(const brindle::GameObject&));

    bool handleCellTouch(const UiButtonPressedEvent& message);
    bool popBackstackHandler(const UiPopBackstack& message);
    bool handleWeaponAssignedEvent(const WeaponAssignedEvent& message);
    bool handleTowerZoneModelChanged(const TowerZoneModelChangedEvent& message);
    bool handleSpellAssignmentChanged(const SpellAssignmentChangedEvent& message);
    bool handleTowerUpgraded(const TowerUpgradedEvent& message);
    bool handleDragStarted(const UiDragStartedEvent& message);

    int _selectedSellIndex = 0;
    std::optional<EZoneType> _selectedCellFloor;
    std::map<EZoneType, brindle::Ref<DragSlotBehaviour>> _weaponsSlots;
    std::map<EZoneType, std::map<int, brindle::Ref<DragSlotBehaviour>>> _defendersSlots;
    std::map<int, brindle::Ref<DragSlotBehaviour>> _spellsSlots;
    EventService* _eventService = nullptr;
    UiService* _uiService = nullptr;
    GameModelService* _gameModelService = nullptr;
    DefendersManager* _defendersManager = nullptr;
    MagicManager* _magicManager = nullptr;
    IBackendClient* _backendClient = nullptr;
    TutorialService* _tutorialService = nullptr;
    SoundManager* _soundManager = nullptr;
    bool hasRefreshed = false;
    // Whether this menu has sent its assignment; shared with the back-key subscription.
    std::shared_ptr<bool> _saved;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
};

}  // namespace brindlemark
