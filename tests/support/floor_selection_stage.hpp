#pragma once

#include "battle/tower/defence_zone_behaviour.hpp"
#include "battle/ui/defence_zone_selector_behaviour.hpp"
#include "battle/zones/battle_zone_sector_behaviour.hpp"
#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/balance/balance_data_reader.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/object_touched_event.hpp"
#include "foundation/factories/factory_description.hpp"
#include "foundation/factories/i_factory.hpp"
#include "foundation/services/i_tutorial_tap_filter.hpp"
#include "tests/support/battle_stage.hpp"
#include "tests/support/sector_stage.hpp"
#include "tests/support/tower_stage.hpp"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace brindlemark::testing {

/// Copies a prototype object as a plain object under the description's parent, with a sprite renderer (tactical
/// marks), at the prototype's own local position.
class CopyFactory : public IFactory {
public:
    explicit CopyFactory(brindle::Scene& scene) : _scene(scene) {}
    // Takes over the name and local position alone, not the prototype's children, components or
    // active state, so a copy of an inactive template is a new object of its own. A prototype
    // named "Mark" gives "Mark(Copy)"; without a prototype the object is called "Copy".
    brindle::GameObject* Create(const FactoryDescription& description) override {
        brindle::GameObject* prototype = description.Prototype.Get();
        brindle::GameObject& go = _scene.CreateGameObject(prototype ? prototype->Name() + "(Copy)" : "Copy");
        if (brindle::GameObject* parent = description.Parent.Get())
            go.GetTransform().SetParent(&parent->GetTransform(), false);
        // Set after the parent, so the position counts from the parent the copy ends up under.
        if (prototype) go.GetTransform().SetLocalPosition(prototype->GetTransform().LocalPosition());
        go.AddComponent<brindle::SpriteRenderer>();
        ++made;
        return &go;
    }
    // Lets a test tell whether marks were created, and how many, across all users of this factory.
    int made = 0;

private:
    brindle::Scene& _scene;
};

/// The tutorial's tap filter as a scene object named "Tutorial", with every answer set by hand.
class FakeTutorialTaps : public brindle::Component, public ITutorialTapFilter {
public:
    bool IsWritingText() const override { return writing; }
    // Names are matched exactly against the set, so a test inserts the full name of the floor
    // object.
    bool HasSkipFloorClick(const std::string& name) const override { return skipFloors.count(name) > 0; }
    bool HasSkipSectorClick(const std::string& name) const override { return skipSectors.count(name) > 0; }
    bool HasWaitSectorClick() const override { return waitSector; }

    // With these defaults the filter reports no writing, no skipped clicks and no waiting, until a
    // test changes a field.
    bool writing = false;
    bool waitSector = false;
    std::set<std::string> skipFloors;
    std::set<std::string> skipSectors;
};

/// Floors of bowmen with their selectors and six sectors (0 nearest the tower, 220 wide, from x = 0 leftwards) on
/// the battle stage, with the real balance; battle taps are sent as the input controller sends them.
class FloorSelectionStage {
public:
    FloorSelectionStage()
        : index(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets"),
          resources(index),
          defenders(stage),
          copies(stage.scene) {
        // The balance is read from the assets in the source tree and put in place before any
        // records, sectors or floors are made.
        stage.balance.Init(BalanceDataReader::FromResources(resources));
        PlayerModel& player = stage.models.PlayerModel;
        player.Weapons = {{"bow-1", 1}, {"rifle-1", 1}};
        // Gives the player four bowmen, "d-1" to "d-4", the ids a test passes to floor as assigned
        // defenders.
        for (int i = 1; i <= 4; ++i) {
            DefenderPersistentModel record;
            record.Id = "d-" + std::to_string(i);
            record.Kind = "bowman";
            record.Health = 50;
            player.Defenders.push_back(record);
        }
        for (int i = 0; i < 6; ++i) {
            // Each sector starts where the one before it ends: i = 0 covers -220 to 0, and i = 2
            // covers -660 to -440. Names count from one, so index 2 is "Sector3".
            const float right = -220.0f * static_cast<float>(i);
            BattleZoneSectorBehaviour& sector =
                makeSector(stage.scene, stage.events, right - 220.0f, right, i, "Sector" + std::to_string(i + 1));
            sectors.push_back(&sector);
        }
        // Runs last, because it walks the list filled by the loop above.
        dressSectors();
    }

    /// A floor of the type with the weapon and defenders, and its selector named like the tower names it.
    DefenceZoneSelectorBehaviour& floor(EZoneType type, std::vector<std::string> assigned, const std::string& weapon) {
        TowerZoneModel record;
        record.ZoneType = type;
        record.Level = 1;
        record.AssignedDefenders = std::move(assigned);
        record.SetAssignedWeapon(weapon);
        // The record has to be in the player's list before the zone gets its model, since the zone
        // is pointed at it by index.
        stage.models.PlayerModel.TowerZones.push_back(record);
        brindle::GameObject& go = stage.scene.CreateGameObject("Floor");
        brindle::GameObject& marker = stage.scene.CreateGameObject("FirstDefenderPointMarker", &go);
        brindle::GameObject& effect = stage.scene.CreateGameObject("SpellTargetEffect", &go);
        effect.SetActive(false);
        auto& zone = go.AddComponent<DefenceZoneBehaviour>();
        zone.FirstDefenderPointMarker = marker.GetRef();
        zone.SpellTargetEffect = effect.GetRef();
        zone.Inject(stage.events, stage.models, defenders, nullptr);
        // An index stays right when further floors make the vector grow and move its records,
        // which would leave a pointer dangling. The first floor gets 0 and the second 1.
        zone.SetModel(DefenceZoneBehaviour::Record{stage.models.PlayerModel.TowerZones.size() - 1});

        brindle::GameObject& selectorObject =
            stage.scene.CreateGameObject(std::string(EnumName(type)) + "FloorSelector", &go);
        brindle::GameObject& frame = stage.scene.CreateGameObject("Frame", &selectorObject);
        // The frame, backlight and mark template start inactive, so a test can tell when selection
        // code switches one on.
        frame.SetActive(false);
        brindle::GameObject& backlight = stage.scene.CreateGameObject("TutorialBacklight", &selectorObject);
        backlight.SetActive(false);
        brindle::GameObject& mark = stage.scene.CreateGameObject("TacticalPauseSpell", &selectorObject);
        mark.SetActive(false);
        auto& selector = selectorObject.AddComponent<DefenceZoneSelectorBehaviour>();
        // The frame is held as a pointer to its renderer, while the backlight and the mark are
        // held as object references.
        selector.Frame = &frame.AddComponent<brindle::SpriteRenderer>();
        selector.TutorialBacklight = backlight.GetRef();
        selector.TacticalPauseSpell = mark.GetRef();
        // The two lists run in parallel: the kind at one position belongs to the sprite path at
        // the same position, so they must be changed together.
        selector.TacticalSpellsKinds = {"coolness", "heal-heroes"};
        selector.TacticalSpells = {"Sprites/Test/Coolness", "Sprites/Test/HealHeroes"};
        // The copy factory is handed in here, so marks made for floors and for sectors add to the
        // same count.
        selector.Inject(stage.events, nullptr, &copies, nullptr);
        selector.SetDefenceZone(&go);
        return selector;
    }

private:
    /// Gives every sector the parts the scene gives it: an indication renderer, a tactical highlight, a spell-target
    /// marker, a backlight and a mark template.
    void dressSectors() {
        for (BattleZoneSectorBehaviour* sector : sectors) {
            brindle::GameObject& go = sector->GetGameObject();
            brindle::GameObject& highlight = stage.scene.CreateGameObject("HighlightedSector", &go);
            highlight.AddComponent<brindle::SpriteRenderer>();
            brindle::GameObject& tactic = stage.scene.CreateGameObject("HighlightTactic", &go);
            auto& tacticRenderer = tactic.AddComponent<brindle::SpriteRenderer>();
            // Here the renderer is switched off and the object stays active, unlike the spell
            // target and the mark, which are inactive as objects.
            tacticRenderer.SetEnabled(false);
            brindle::GameObject& target = stage.scene.CreateGameObject("SpellTarget", &go);
            target.SetActive(false);
            brindle::GameObject& mark = stage.scene.CreateGameObject("TacticalPauseSpell", &go);
            mark.SetActive(false);
            // CopyFactory repeats this local position, so a mark copied under the same sector also
            // sits at (10, 128) from it.
            mark.GetTransform().SetLocalPosition({10.0f, 128.0f, 0.0f});
            sector->HighlightedSector = highlight.GetRef();
            sector->HighlightTactic = &tacticRenderer;
            sector->SpellTarget = target.GetRef();
            sector->TacticalPauseSpell = mark.GetRef();
            // Sectors know "red-moon-light" where floors know "heal-heroes", while "coolness" is
            // known to both, so tests can cover spells that suit one target or both.
            sector->TacticalSpellsKinds = {"coolness", "red-moon-light"};
            sector->TacticalSpells = {"Sprites/Test/Coolness", "Sprites/Test/RedMoon"};
            // Just the events and the copies are filled in; the other services keep their
            // defaults.
            BattleZoneSectorBehaviour::Services services;
            services.Events = &stage.events;
            services.Copies = &copies;
            // The sectors were injected bare by makeSector: inject them again with the copies.
            sector->Inject(services);
        }
    }

public:
    /// A tutorial filter on the scene object the taps look for.
    FakeTutorialTaps& tutorial() {
        // Each call creates another object under the same name, so a test calls this once and
        // keeps the reference to set its answers.
        return stage.scene.CreateGameObject(ITutorialTapFilter::TUTORIAL_OBJECT_NAME).AddComponent<FakeTutorialTaps>();
    }

    void startBattle() { stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Started, {})); }
    void endBattle() { stage.events.SendMessage(BattleStateChangeEvent(EBattleState::Won, {})); }
    /// A world tap on an object (or on nothing).
    void tap(brindle::GameObject* object, bool casting = false) {
        // The last flag is false for taps on the world and true in tapUi; a null object is a tap
        // that hit nothing.
        stage.events.SendMessage(ObjectTouchedEvent(object, casting, false));
    }
    // Touches the object that owns the component, so a selector or sector can be passed directly.
    void tap(const brindle::Component& component) { tap(&component.GetGameObject()); }
    // Sends no object and sets both flags, in contrast to a world tap on nothing, which leaves the
    // last one false.
    void tapUi() { stage.events.SendMessage(ObjectTouchedEvent(nullptr, true, true)); }

    // The order is that of the sectors, nearest the tower first, so a test can compare all six at
    // once with an expected list.
    std::vector<ESectorIndication> indications() const {
        std::vector<ESectorIndication> shown;
        for (const BattleZoneSectorBehaviour* sector : sectors) shown.push_back(sector->Indication());
        return shown;
    }

    // Declared first because the two factories are built on it; likewise the index comes before
    // the resources that read through it.
    BattleStage stage;
    brindle::AssetIndex index;
    brindle::TextResources resources;
    CharacterFactory defenders;
    CopyFactory copies;
    // The pointers do not own the sectors, whose objects belong to the stage's scene.
    std::vector<BattleZoneSectorBehaviour*> sectors;
};

}  // namespace brindlemark::testing
