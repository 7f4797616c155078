/*
 * Builds the tower menu's slots and cards from the player model and writes the player's choices
 * back to it. refresh makes the slots first and then puts cards on them, and the slot maps filled
 * on the way serve every later lookup. A touched slot is remembered as an index and a floor, the
 * roster opens on top, and the selector result that comes back with its pop is applied to the
 * remembered place. Model changes return as events that rebuild a part of the menu or only
 * recompute its locks and counters. The assignment goes to the backend when the menu is left, and
 * a shared flag keeps it from being sent twice.
 */
#include "ui/tower_menu/menu_behaviour.hpp"

#include "engine/core/guid.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/time/routine.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/spell_assignment_changed_event.hpp"
#include "foundation/events/tower_upgraded_event.hpp"
#include "foundation/events/tower_zone_model_changed_event.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/events/ui_button_pressed_event.hpp"
#include "foundation/events/ui_drag_started_event.hpp"
#include "foundation/events/ui_mobile_back_event.hpp"
#include "foundation/events/ui_pop_backstack.hpp"
#include "foundation/events/weapon_assigned_event.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/models/damage_skill_model.hpp"
#include "foundation/models/enum_info.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/sound/sound_manager.hpp"
#include "foundation/util/composite_format.hpp"
#include "foundation/util/event_id_helper.hpp"
#include "progression/backend/i_backend_client.hpp"
#include "progression/defenders_manager.hpp"
#include "progression/magic_manager.hpp"
#include "progression/tutorial/tutorial_service.hpp"
#include "ui/roster/roster_params.hpp"
#include "ui/tower_menu/defender_card_behaviour.hpp"
#include "ui/tower_menu/defender_selector_result.hpp"
#include "ui/tower_menu/defender_slot_behaviour.hpp"
#include "ui/tower_menu/drag_object_behaviour.hpp"
#include "ui/tower_menu/drag_slot_behaviour.hpp"
#include "ui/tower_menu/spell_card_behaviour.hpp"
#include "ui/tower_menu/spell_selector_result.hpp"
#include "ui/tower_menu/spell_slot_behaviour.hpp"
#include "ui/tower_menu/weapon_card_behaviour.hpp"
#include "ui/tower_menu/weapon_selector_result.hpp"
#include "ui/tower_menu/weapon_slot_behaviour.hpp"
#include "ui/widgets/button_hint.hpp"
#include "ui/widgets/hint.hpp"

#include <algorithm>
#include <charconv>

namespace brindlemark {

namespace {

// The order of the floors on screen: the weapon grid gets one slot per entry, the defender grid a
// run of MaxCells slots per entry.
constexpr EZoneType FLOOR_TYPES[] = {EZoneType::Mortar, EZoneType::Ballista, EZoneType::Rifle, EZoneType::Bow};

// Takes the text only if all of it is a number that fits an int: "12" gives 12, while "12a", "+3"
// and "99999999999" give nullopt. DewrapId's empty result passes straight through, so
// handleCellTouch can test key and number in one step.
std::optional<int> toInt(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

// counter(3, 8) gives "3 / 8".
std::string counter(int value, int max) { return CompositeFormat::Format("{0} / {1}", {value, max}); }

void setText(const brindle::Ref<brindle::Text>& text, std::string value) {
    if (brindle::Text* t = text.Get()) t->SetText(std::move(value));
}

// Lays the grid out at once instead of waiting for a later layout pass, as refresh moves cards
// onto the new slots within the same call.
void rebuildLayout(brindle::GameObject& grid) {
    if (auto* rect = grid.GetComponent<brindle::RectTransform>())
        brindle::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// A null hint clears the one set before, which is how an unlocked slot stops pointing at its lock
// hint.
void pointHint(DragSlotBehaviour& slot, Hint* hint) {
    if (auto* button = slot.GetGameObject().GetComponent<ButtonHint>()) button->HintToPlay = hint;
}

}  // namespace

// Rates how well a defender suits a floor for the autofill: {Bow} rates 2 for Bow, {Bow, Rifle}
// rates 1 for Bow, and either rates 0 for Mortar. The size counts entries, not distinct floors, so
// {Bow, Bow} rates 1.
int MenuBehaviour::DefenderContext::GetRatioByFloor(EZoneType floor) const {
    if (Floors.size() == 1 && Floors.front() == floor) return 2;
    return std::find(Floors.begin(), Floors.end(), floor) != Floors.end() ? 1 : 0;
}

MenuBehaviour::MenuBehaviour() = default;
MenuBehaviour::~MenuBehaviour() = default;

// The sound, the backend and the tutorial may be missing and stay null, so each use tests them;
// the other services must be present. The subscriptions are made here, before Start has built any
// slot, so handlers have to cope with empty slot maps.
void MenuBehaviour::Inject(brindle::Container& container) {
    _soundManager = container.TryResolve<SoundManager>();
    _eventService = &container.Resolve<EventService>();
    _uiService = &container.Resolve<UiService>();
    _gameModelService = &container.Resolve<GameModelService>();
    _defendersManager = &container.Resolve<DefendersManager>();
    _magicManager = &container.Resolve<MagicManager>();
    _backendClient = container.TryResolve<IBackendClient>();
    _tutorialService = container.TryResolve<TutorialService>();
    _subscriptions = std::make_unique<SubscriptionHolder>(*_eventService);
    _subscriptions->Subscribe(this, &MenuBehaviour::handleCellTouch);
    _subscriptions->Subscribe(this, &MenuBehaviour::popBackstackHandler);
    _subscriptions->Subscribe(this, &MenuBehaviour::handleWeaponAssignedEvent);
    _subscriptions->Subscribe(this, &MenuBehaviour::handleTowerZoneModelChanged);
    _subscriptions->Subscribe(this, &MenuBehaviour::handleSpellAssignmentChanged);
    _subscriptions->Subscribe(this, &MenuBehaviour::handleTowerUpgraded);
    _subscriptions->Subscribe(this, &MenuBehaviour::handleDragStarted);
    // The back key pops the menu before this subscription hears it, so it cannot be a member handler (those skip a
    // destroyed menu): a menu gone by this very key, unsaved, sends the assignment here.
    _saved = std::make_shared<bool>(false);
    _subscriptions->Subscribe<UiMobileBackEvent>([menu = brindle::Ref<MenuBehaviour>(this), saved = _saved,
                                                  backend = _backendClient,
                                                  models = _gameModelService](const UiMobileBackEvent&) {
        // While the menu still exists, the key closed something else and nothing is sent. The flag
        // is shared, not a member read through the menu, so that it can still be read when the
        // menu is gone.
        if (!menu && !*saved) save(saved, backend, *models);
        return true;
    });
}

void MenuBehaviour::Start() { refresh(); }

void MenuBehaviour::show() {
    // Before Start has run there is nothing to report; the first refresh sends the trigger itself.
    if (hasRefreshed) sendTutorialTrigger();
}

void MenuBehaviour::handleDestroy() {
    // The holder is null if the menu is destroyed without having been injected.
    if (_subscriptions) _subscriptions->Dispose();
}

// Sends the trigger at the end of the frame, and not at all while the menu is inactive in the
// hierarchy.
void MenuBehaviour::sendTutorialTrigger() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    // The menu is passed as a parameter, not captured: a coroutine keeps its parameters in its own
    // frame, while captures would die with the lambda object, before the routine resumes.
    StartRoutine([](MenuBehaviour& self) -> brindle::Routine {
        co_await brindle::WaitEndOfFrame();
        self._eventService->SendMessage(TutorialTriggerEvent(ETutorialTrigger::TowerMenu));
    }(*this));
}

// Slots have to come before cards, because each card looks up its slot in the maps that the first
// three calls fill. The flag is set before the trigger so that show may repeat it from now on.
void MenuBehaviour::refresh() {
    initWeaponsSlots();
    initDefendersSlots();
    initSpellsSlots();
    initWeapons();
    initDefenders();
    initSpells();
    hasRefreshed = true;
    sendTutorialTrigger();
}

// Returns nullptr after logging when the factory makes nothing; callers skip that slot or card and
// go on with the rest.
brindle::GameObject* MenuBehaviour::createUnder(const char* path, brindle::GameObject* parent) {
    brindle::GameObject* made = _uiService->Factory().Create(FactoryDescriptionBuilder::Object(EFactoryType::UI)
                                                                 .Template(path)
                                                                 .Parent(parent)
                                                                 .UseDefaultTemplatePosition()
                                                                 .Build());
    if (!made) brindle::Log::Error(std::string("Tower menu: could not make ") + path);
    return made;
}

// Replaces the weapon slots. The map is cleared first, so a missing grid leaves it empty and
// initWeapons then finds no place for its cards.
void MenuBehaviour::initWeaponsSlots() {
    _weaponsSlots.clear();
    brindle::GameObject* grid = WeaponsGrid.Get();
    if (!grid) return;
    for (brindle::Transform* child : grid->GetTransform().Children()) child->GetGameObject().Destroy();
    const PlayerModel& player = _gameModelService->PlayerModel;
    for (EZoneType type : FLOOR_TYPES) {
        brindle::GameObject* made = createUnder("TowerMenu\\WeaponSlot", grid);
        if (!made) continue;
        auto* slot = made->GetComponent<DragSlotBehaviour>();
        auto* look = made->GetComponent<WeaponSlotBehaviour>();
        const bool owned = std::any_of(player.TowerZones.begin(), player.TowerZones.end(),
                                       [type](const TowerZoneModel& f) { return f.ZoneType == type; });
        if (owned) {
            if (look) look->SetFloor(type);
            if (slot) {
                slot->SetTouchEnabled(true);
                slot->Open(true);
                // A floor without an owned weapon of its type keeps an untagged slot: there is nothing to choose.
                for (const WeaponPersistentModel& record : player.Weapons) {
                    const std::optional<WeaponModel> weapon = _gameModelService->GetWeapon(record.Kind);
                    if (weapon && weapon->ZoneType == type) {
                        // The first owned weapon of the floor's type is enough: handleCellTouch
                        // uses the kind only to find the zone type that the roster should show.
                        slot->Tag = EventIdHelper::WrapId(WEAPON_KEY, weapon->Kind);
                        break;
                    }
                }
                if (slot->Tag.empty()) slot->SetTouchEnabled(false);
                // Only owned floors are entered, unlike in _defendersSlots, so WeaponSlot gives
                // nullptr for a floor the player does not have.
                _weaponsSlots[type] = slot;
            }
        } else {
            if (look) {
                look->Open(false);
                look->ShowHint();
            }
            if (slot) slot->Open(false);
        }
    }
    rebuildLayout(*grid);
}

// Replaces the slots of all four floors, whether owned or not. Slots of floors not owned are
// entered in the map too, but stay closed, because refreshDefenderLocks walks only the player's
// own floors.
void MenuBehaviour::initDefendersSlots() {
    _defendersSlots.clear();
    brindle::GameObject* grid = DefendersGrid.Get();
    if (!grid) return;
    for (brindle::Transform* child : grid->GetTransform().Children()) child->GetGameObject().Destroy();
    const PlayerModel& player = _gameModelService->PlayerModel;
    const int free = _defendersManager->GetFreeSlotsCount();
    for (EZoneType type : FLOOR_TYPES) {
        auto& cells = _defendersSlots[type];
        const bool owned = std::any_of(player.TowerZones.begin(), player.TowerZones.end(),
                                       [type](const TowerZoneModel& f) { return f.ZoneType == type; });
        for (int cell = 0; cell < TowerZoneModel::MaxCells; ++cell) {
            brindle::GameObject* made = createUnder("TowerMenu\\DefenderSlot", grid);
            auto* slot = made ? made->GetComponent<DragSlotBehaviour>() : nullptr;
            if (!slot) continue;
            cells[cell] = slot;
            if (owned) {
                slot->SetTouchEnabled(true);
                // The tag holds just the cell number, which repeats on every floor; Data adds the
                // floor. handleCellTouch casts Data back to exactly EZoneType, so storing another
                // type here would leave the floor unset and the player's choice would be dropped.
                slot->Tag = EventIdHelper::WrapId(DEFENDER_KEY, cell);
                slot->Data = type;
                // With no free place every cell starts out locked, occupied ones included.
                // refreshDefenderLocks is what tells occupied cells from empty ones.
                if (free <= 0) {
                    if (auto* look = made->GetComponent<DefenderSlotBehaviour>()) look->Disable();
                    slot->SetTouchEnabled(false);
                }
                slot->Open(true);
            } else {
                slot->Open(false);
                slot->SetTouchEnabled(false);
                if (auto* look = made->GetComponent<DefenderSlotBehaviour>()) look->Disable();
            }
        }
    }
    rebuildLayout(*grid);
    // Zero is only the starting figure; refreshDefenderLocks writes the real count.
    setText(FreeDefendersCounter, counter(0, player.Properties.MaxDefenders));
}

// Replaces the spell slots. Each tag carries the slot's index, which comes back through
// handleCellTouch as the place to assign the chosen spell to.
void MenuBehaviour::initSpellsSlots() {
    _spellsSlots.clear();
    brindle::GameObject* grid = MagicGrid.Get();
    if (!grid) return;
    for (brindle::Transform* child : grid->GetTransform().Children()) child->GetGameObject().Destroy();
    for (int index = 0; index < MAX_SPELL_SLOTS; ++index) {
        brindle::GameObject* made = createUnder("TowerMenu\\SpellSlot", grid);
        auto* slot = made ? made->GetComponent<DragSlotBehaviour>() : nullptr;
        if (!slot) continue;
        slot->SetTouchEnabled(true);
        slot->Tag = EventIdHelper::WrapId(SPELL_KEY, index);
        slot->Open(true);
        _spellsSlots[index] = slot;
    }
    rebuildLayout(*grid);
    // Comes last because it walks _spellsSlots, which the loop above has just filled.
    refreshSpellLocks();
}

// The lock holds for the whole row, filled slots included. With 2 spells assigned and a maximum of
// 3 the counter reads "2 / 3" and the slots are open; at 3 they lock. A maximum of 0 blanks the
// counter and locks the slots, since 0 >= 0.
void MenuBehaviour::refreshSpellLocks() {
    const PlayerModel& player = _gameModelService->PlayerModel;
    const int assigned = static_cast<int>(player.AssignedSpells.size());
    const int max = player.Properties.MaxSpells;
    setText(FreeSpellsCounter, max <= 0 ? std::string() : counter(assigned, max));
    const bool locked = assigned >= max;
    for (auto& [index, ref] : _spellsSlots) {
        DragSlotBehaviour* slot = ref.Get();
        if (!slot) continue;
        auto* look = slot->GetGameObject().GetComponent<SpellSlotBehaviour>();
        if (look) locked ? look->Disable() : look->Enable();
        slot->SetTouchEnabled(!locked);
        pointHint(*slot, locked ? HintSpells.Get() : nullptr);
    }
}

// Cards are direct children of the menu, not of their slots, so all three kinds lie side by side
// here and the test picks out one. It is a plain function pointer, so a lambda passed in cannot
// capture anything.
void MenuBehaviour::destroyCards(bool (*carries)(const brindle::GameObject&)) {
    for (brindle::Transform* child : GetTransform().Children()) {
        if (carries(child->GetGameObject())) child->GetGameObject().Destroy();
    }
}

// Replaces the weapon cards, one for each floor whose assignment is visible. A weapon without a
// model or a live slot is logged and skipped, and the assignment itself stays as it is.
void MenuBehaviour::initWeapons() {
    destroyCards([](const brindle::GameObject& o) { return o.GetComponent<WeaponCardBehaviour>() != nullptr; });
    for (const TowerZoneModel& floor : _gameModelService->PlayerModel.TowerZones) {
        if (!floor.VisibleAssignment) continue;
        const std::optional<WeaponModel> model = _gameModelService->GetWeapon(floor.AssignedWeapon());
        // Without a model the lookup is skipped and end() stands in, so model is never read while
        // empty. The slot is found by the weapon's zone type, not the floor's.
        const auto slot = model ? _weaponsSlots.find(model->ZoneType) : _weaponsSlots.end();
        if (!model || slot == _weaponsSlots.end() || !slot->second) {
            brindle::Log::Warning("Tower menu: the floor's weapon '" + floor.AssignedWeapon() + "' is not shown");
            continue;
        }
        brindle::GameObject* made = createUnder("TowerMenu\\WeaponCard", &GetGameObject());
        auto* card = made ? made->GetComponent<WeaponCardBehaviour>() : nullptr;
        if (!card) continue;
        card->SetModel(model);
        if (auto* drag = made->GetComponent<DragObjectBehaviour>()) drag->MoveToSlot(*slot->second);
        card->Tag = EventIdHelper::WrapId(WEAPON_KEY, model->Kind);
        card->SetTouchEnabled(true);
        card->SetMode(WeaponCardMode::TowerMenu);
    }
}

// Replaces the defender cards. Ids without a model or a slot are logged and passed over, and their
// cells keep their content in the player model.
void MenuBehaviour::initDefenders() {
    destroyCards([](const brindle::GameObject& o) { return o.GetComponent<DefenderCardBehaviour>() != nullptr; });
    // Copies: placing a card re-assigns its defender, which rewrites the floors being walked.
    const std::vector<TowerZoneModel> floors = _gameModelService->PlayerModel.TowerZones;
    for (const TowerZoneModel& floor : floors) {
        // Index of the last cell that got a card, or -1 when none did.
        int last = -1;
        for (int cell = 0; cell < static_cast<int>(floor.AssignedDefenders.size()); ++cell) {
            const std::string& id = floor.AssignedDefenders[static_cast<size_t>(cell)];
            if (id == brindle::Guid::NilText()) continue;
            const std::optional<DefenderModel> model = _gameModelService->GetDefender(id);
            DragSlotBehaviour* slot = DefenderSlot(floor.ZoneType, cell);
            if (!model || !slot) {
                brindle::Log::Warning("Tower menu: the defender '" + id + "' in a cell is not shown");
                continue;
            }
            brindle::GameObject* made = createUnder("TowerMenu\\DefenderCard", &GetGameObject());
            auto* card = made ? made->GetComponent<DefenderCardBehaviour>() : nullptr;
            auto* drag = made ? made->GetComponent<DragObjectBehaviour>() : nullptr;
            if (!card || !drag) continue;
            card->SetModel(*model);
            // The card carries the same tag and data as its slot, so a touch reported with either
            // leads handleCellTouch to the same cell.
            drag->Tag = EventIdHelper::WrapId(DEFENDER_KEY, cell);
            drag->Data = floor.ZoneType;
            drag->SetTouchEnabled(true);
            drag->MoveToSlot(*slot);
            last = cell;
        }
        // Names the slot after the last card, so that it can be found by floor: with cards in
        // cells 0 and 1 it is cell 2, with no cards cell 0. When the last cell holds a card,
        // nothing is named.
        if (last + 1 < TowerZoneModel::MaxCells) {
            if (DragSlotBehaviour* next = DefenderSlot(floor.ZoneType, last + 1))
                next->GetGameObject().SetName("TowerDefenderEmptySlotOn" + std::string(EnumName(floor.ZoneType)) +
                                              "Floor");
        }
    }
}

void MenuBehaviour::initSpells() {
    destroyCards([](const brindle::GameObject& o) { return o.GetComponent<SpellCardBehaviour>() != nullptr; });
    // Tested after the old cards are gone, so a tutorial that bars spells leaves the row without
    // cards instead of with stale ones.
    if (_tutorialService && !_tutorialService->CanUseSpells()) return;
    // A copy: kind points into it during the loop and stays valid even if placing a card changes
    // the player's own map.
    const OrderedMap<int, std::string> assigned = _gameModelService->PlayerModel.AssignedSpells;
    for (int index = 0; index < MAX_SPELL_SLOTS; ++index) {
        const std::string* kind = assigned.Get(index);
        if (!kind) continue;
        const std::optional<SpellModel> model = _gameModelService->GetSpell(*kind);
        DragSlotBehaviour* slot = SpellSlot(index);
        if (!model || !slot) {
            brindle::Log::Warning("Tower menu: the spell '" + *kind + "' in a slot is not shown");
            continue;
        }
        brindle::GameObject* made = createUnder("TowerMenu\\SpellCard", &GetGameObject());
        auto* card = made ? made->GetComponent<SpellCardBehaviour>() : nullptr;
        auto* drag = made ? made->GetComponent<DragObjectBehaviour>() : nullptr;
        if (!card || !drag) continue;
        card->SetModel(*model);
        drag->Tag = EventIdHelper::WrapId(SPELL_KEY, index);
        drag->SetTouchEnabled(true);
        drag->MoveToSlot(*slot);
    }
}

DragSlotBehaviour* MenuBehaviour::WeaponSlot(EZoneType type) const {
    const auto it = _weaponsSlots.find(type);
    return it == _weaponsSlots.end() ? nullptr : it->second.Get();
}

// Gives nullptr when the floor or cell was never made and also when its slot has since been
// destroyed. The other two lookups work the same way.
DragSlotBehaviour* MenuBehaviour::DefenderSlot(EZoneType type, int cell) const {
    const auto floor = _defendersSlots.find(type);
    if (floor == _defendersSlots.end()) return nullptr;
    const auto it = floor->second.find(cell);
    return it == floor->second.end() ? nullptr : it->second.Get();
}

DragSlotBehaviour* MenuBehaviour::SpellSlot(int slot) const {
    const auto it = _spellsSlots.find(slot);
    return it == _spellsSlots.end() ? nullptr : it->second.Get();
}

// Tries the three tag keys in turn and opens the roster for the one that matches; other tags do
// nothing. The place is kept in members because the answer arrives later, in popBackstackHandler.
// Defenders and spells share _selectedSellIndex, while a weapon needs no index, as its zone type
// names the floor.
bool MenuBehaviour::handleCellTouch(const UiButtonPressedEvent& message) {
    if (const std::optional<int> cell = toInt(EventIdHelper::DewrapId(DEFENDER_KEY, message.Tag))) {
        _selectedSellIndex = *cell;
        const EZoneType* type = std::any_cast<EZoneType>(&message.Data);
        _selectedCellFloor = type ? std::optional<EZoneType>(*type) : std::nullopt;
        _uiService->AddToBackstack("TowerMenu\\Roster", RosterParams(true, 0, std::nullopt));
    } else if (const std::optional<std::string> kind = EventIdHelper::DewrapId(WEAPON_KEY, message.Tag)) {
        const std::optional<WeaponModel> weapon = _gameModelService->GetWeapon(*kind);
        if (weapon) _uiService->AddToBackstack("TowerMenu\\Roster", RosterParams(true, 1, weapon->ZoneType));
    } else if (const std::optional<int> slot = toInt(EventIdHelper::DewrapId(SPELL_KEY, message.Tag))) {
        _selectedSellIndex = *slot;
        _uiService->AddToBackstack("TowerMenu\\Roster", RosterParams(true, 2, std::nullopt));
    }
    return true;
}

bool MenuBehaviour::popBackstackHandler(const UiPopBackstack& message) {
    // Only a pop that leads back to this menu's own level counts; results passed between screens
    // higher up are ignored.
    if (message.CurrentDepth != BackstackLevel) return true;
    PlayerModel& player = _gameModelService->PlayerModel;
    if (const auto* weapon = std::any_cast<WeaponSelectorResult>(&message.Result)) {
        for (TowerZoneModel& floor : player.TowerZones) {
            if (floor.ZoneType != weapon->Weapon.ZoneType) continue;
            floor.SetAssignedWeapon(weapon->Weapon.Kind);
            floor.VisibleAssignment = true;
            // Nothing is redrawn here: handleWeaponAssignedEvent hears this message and rebuilds
            // the weapon slots and cards.
            _eventService->SendMessage(WeaponAssignedEvent(weapon->Weapon.Kind));
            break;
        }
    } else if (const auto* defender = std::any_cast<DefenderSelectorResult>(&message.Result)) {
        // The touch brought no floor, so there is no telling which cell 3 is meant, for example,
        // and the choice is dropped.
        if (!_selectedCellFloor) return true;
        for (TowerZoneModel& floor : player.TowerZones) {
            if (floor.ZoneType != *_selectedCellFloor) continue;
            const size_t cell = static_cast<size_t>(_selectedSellIndex);
            // The list may be shorter than the floor's cells, as trailing empty cells need not be
            // stored. A cell beyond its end has no occupant to remove.
            if (cell < floor.AssignedDefenders.size()) {
                if (const std::optional<DefenderModel> occupant =
                        _gameModelService->GetDefender(floor.AssignedDefenders[cell]))
                    _defendersManager->RemoveDefender(*occupant);
            }
            // The occupant has to be out before this call. Afterwards the slots are rebuilt before
            // the cards, which look them up.
            _defendersManager->AssignDefender(defender->Defender, floor, _selectedSellIndex);
            initDefendersSlots();
            initDefenders();
            break;
        }
    } else if (const auto* spell = std::any_cast<SpellSelectorResult>(&message.Result)) {
        _magicManager->AssignSpell(spell->Spell.Kind, _selectedSellIndex);
        initSpellsSlots();
        initSpells();
    }
    return true;
}

bool MenuBehaviour::handleWeaponAssignedEvent(const WeaponAssignedEvent&) {
    initWeaponsSlots();
    initWeapons();
    return true;
}

bool MenuBehaviour::handleTowerZoneModelChanged(const TowerZoneModelChangedEvent&) {
    refreshDefenderLocks();
    return true;
}

// Locks empty cells once no place is free, while occupied cells stay open so that their defender
// can still be exchanged. With a maximum of 5 and 2 free the counter reads "3 / 5" and nothing is
// locked; with 0 free it reads "5 / 5" and the empty cells lock.
void MenuBehaviour::refreshDefenderLocks() {
    const int free = _defendersManager->GetFreeSlotsCount();
    const PlayerModel& player = _gameModelService->PlayerModel;
    for (const TowerZoneModel& floor : player.TowerZones) {
        for (int cell = 0; cell < TowerZoneModel::MaxCells; ++cell) {
            DragSlotBehaviour* slot = DefenderSlot(floor.ZoneType, cell);
            if (!slot) continue;
            auto* look = slot->GetGameObject().GetComponent<DefenderSlotBehaviour>();
            // The size test has to come first, since the list may end before this cell; such a
            // cell counts as empty, just like one with the nil id.
            const bool occupied = static_cast<size_t>(cell) < floor.AssignedDefenders.size() &&
                                  floor.AssignedDefenders[static_cast<size_t>(cell)] != brindle::Guid::NilText();
            const bool locked = !occupied && free <= 0;
            if (look) locked ? look->Disable() : look->Enable();
            pointHint(*slot, locked ? HintDefenders.Get() : nullptr);
            slot->SetTouchEnabled(!locked);
        }
    }
    setText(FreeDefendersCounter, counter(player.Properties.MaxDefenders - free, player.Properties.MaxDefenders));
}

bool MenuBehaviour::handleSpellAssignmentChanged(const SpellAssignmentChangedEvent&) {
    refreshSpellLocks();
    return true;
}

// Rebuilds everything, and through refresh sends the tutorial trigger again.
bool MenuBehaviour::handleTowerUpgraded(const TowerUpgradedEvent&) {
    refresh();
    return true;
}

// While a defender or spell card is dragged, the slots of its kind drop their locked look. Only
// the look changes: touch and hints stay as the locks left them, and the next lock refresh sets
// the look again. A weapon card changes nothing.
bool MenuBehaviour::handleDragStarted(const UiDragStartedEvent& message) {
    brindle::GameObject* dragged = message.DraggedObject.Get();
    if (!dragged) return true;
    if (dragged->GetComponent<DefenderCardBehaviour>()) {
        for (const TowerZoneModel& floor : _gameModelService->PlayerModel.TowerZones) {
            for (int cell = 0; cell < TowerZoneModel::MaxCells; ++cell) {
                DragSlotBehaviour* slot = DefenderSlot(floor.ZoneType, cell);
                if (auto* look = slot ? slot->GetGameObject().GetComponent<DefenderSlotBehaviour>() : nullptr)
                    look->Enable();
            }
        }
    } else if (dragged->GetComponent<SpellCardBehaviour>()) {
        for (auto& [index, ref] : _spellsSlots) {
            if (auto* look = ref ? ref->GetGameObject().GetComponent<SpellSlotBehaviour>() : nullptr) look->Enable();
        }
    }
    return true;
}

// Clears the floors, then fills them with healthy defenders and the spell slots with spells in
// stock. It writes to the player model directly and redraws the cards afterwards; the slots
// themselves are kept.
void MenuBehaviour::HandleAutofillButton() {
    if (_soundManager) _soundManager->SoundPlayByType("Button_3");
    _defendersManager->CleanAll();
    PlayerModel& player = _gameModelService->PlayerModel;
    std::vector<DefenderContext> candidates;
    for (const DefenderPersistentModel& record : player.Defenders) {
        const std::optional<DefenderModel> model = _gameModelService->GetDefender(record.Id);
        // Anyone below full health is left out: 49 of 50 is already too little.
        if (!model || record.Health < model->Health.MaxValue) continue;
        DefenderContext context{record.Id, {}, record.UpgradeLevel};
        for (const auto& skill : model->Skills) {
            // Other kinds of skill fail the cast and add no floor. A defender without a damage
            // skill stays a candidate with ratio 0 everywhere.
            if (const auto* damage = dynamic_cast<const DamageSkillModel*>(skill.get()))
                context.Floors.push_back(damage->Floor);
        }
        candidates.push_back(std::move(context));
    }
    int placed = 0;
    // Cells form the outer loop, so each floor gets its first defender before any gets a second.
    // With two floors and three candidates, cell 0 is filled on both and then cell 1 on the first.
    for (int cell = 0; cell < TowerZoneModel::MaxCells && !candidates.empty(); ++cell) {
        for (TowerZoneModel& floor : player.TowerZones) {
            // Leaves only the inner loop. Once the maximum is reached, the remaining cells each
            // stop here at their first floor.
            if (candidates.empty() || placed >= player.Properties.MaxDefenders) break;
            // Best fit first, then the higher level first: the second stable sort keeps the fit order in ties.
            std::stable_sort(candidates.begin(), candidates.end(), [&floor](const auto& a, const auto& b) {
                return a.GetRatioByFloor(floor.ZoneType) > b.GetRatioByFloor(floor.ZoneType);
            });
            // Level decides first and fit settles ties: a level 3 defender with ratio 0 goes
            // before a level 2 one with ratio 2, while of two at level 3 the better fit wins. The
            // order is worked out anew for every floor, as the fit depends on it.
            std::stable_sort(candidates.begin(), candidates.end(),
                             [](const auto& a, const auto& b) { return a.UpgradeLevel > b.UpgradeLevel; });
            // Grows the list just far enough to hold this cell, filling any gap with the nil id
            // that marks an empty cell.
            if (floor.AssignedDefenders.size() <= static_cast<size_t>(cell))
                floor.AssignedDefenders.resize(static_cast<size_t>(cell) + 1, brindle::Guid::NilText());
            floor.AssignedDefenders[static_cast<size_t>(cell)] = candidates.front().ID;
            candidates.erase(candidates.begin());
            ++placed;
        }
    }
    player.AssignedSpells.clear();
    int slot = 0;
    for (const SpellPersistentModel& record : player.Spells) {
        if (slot >= player.Properties.MaxSpells) break;
        // The index moves on only when a spell is taken, so no gaps arise: counts of 2, 0 and 1
        // put the first and third spells into slots 0 and 1.
        if (record.Count > 0) player.AssignedSpells.Set(slot++, record.Kind);
    }
    initDefenders();
    initSpells();
    // With nothing placed no change message follows: bring the counters and locks up to date here.
    refreshDefenderLocks();
    refreshSpellLocks();
}

// Gets everything through its arguments because the back-key subscription calls it when the menu
// no longer exists. The flag is set before sending and stays set on failure, so a failed save is
// logged but not repeated.
void MenuBehaviour::save(const std::shared_ptr<bool>& saved, IBackendClient* backend, GameModelService& models) {
    *saved = true;
    if (!backend) return;
    backend->SaveAssignments(models.PlayerModel, [](const BackendError& error) {
        if (error && !error->empty()) brindle::Log::Error("Saving the tower's assignments failed: " + *error);
    });
}

void MenuBehaviour::HandleBackButtonClick() {
    if (_soundManager) _soundManager->SoundPlayByType("Button_3");
    // Saved before the pop, so the shared flag is already set when the menu goes and the back-key
    // subscription does not send the assignment again.
    save(_saved, _backendClient, *_gameModelService);
    _uiService->PopBackstack();
    _eventService->SendMessage(TutorialTriggerEvent(ETutorialTrigger::Town));
}

// Opens the building screen on top without saving; the assignment is sent when the menu itself is
// left.
void MenuBehaviour::HandleUpgradeButtonClick() {
    if (_soundManager) _soundManager->SoundPlayByType("Button_3");
    _uiService->AddToBackstack("Buildings\\Building");
}

}  // namespace brindlemark
