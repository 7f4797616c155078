/*
 * Plays a tutorial as a list of stages: a stage waits for its trigger and condition, then shows
 * its text and highlight until the awaited tap comes. SetModel picks the starting stage and a
 * Start status lets playing begin. From then on trigger messages lead to playStage and tap
 * messages to handleButtonEvent, which ends the stage through nextStage. nextStage runs stopStage
 * first, so highlights, a lifted widget and game time are put back before another stage begins.
 * The query methods answer from the same state which taps the current stage lets through.
 */
#include "progression/tutorial/tutorial_behaviour.hpp"

#include "battle/i_battle_starter.hpp"
#include "battle/tower/tower_controller_behaviour.hpp"
#include "battle/ui/defence_zone_selector_behaviour.hpp"
#include "battle/zones/battle_zone_behaviour.hpp"
#include "battle/zones/battle_zone_sector_behaviour.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/events/tutorial_button_event.hpp"
#include "foundation/events/tutorial_status_event.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/events/ui_menu_opened_event.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "progression/tutorial/i_tutorial_town_button.hpp"
#include "progression/tutorial/sliced_fade.hpp"
#include "progression/tutorial/tutorial_backlight_on_scene.hpp"
#include "progression/tutorial/tutorial_popup_text_behaviour.hpp"

#include <algorithm>

namespace brindlemark {
namespace {

bool isBattleSectorClick(ETutorialClickType type) {
    return type == ETutorialClickType::BattleSector || type == ETutorialClickType::AllBattleSectors;
}

void placeAt(brindle::GameObject& object, brindle::Vector3 world) {
    // An element that has never been laid out (hidden since the canvas was made) would be put back at its anchors
    // by its first layout: laid out once now, it keeps the place given to it.
    if (auto* rect = object.GetComponent<brindle::RectTransform>()) rect->Apply();
    object.GetTransform().SetPosition(world);
}

}  // namespace

// Both are defined in this file because destroying a unique_ptr needs the complete type, and
// SubscriptionHolder is complete here.
TutorialBehaviour::TutorialBehaviour() = default;
TutorialBehaviour::~TutorialBehaviour() = default;

void TutorialBehaviour::Inject(brindle::Container& container) {
    Services services;
    services.Events = &container.Resolve<EventService>();
    services.Screens = &container.Resolve<UiService>();
    services.Time = &container.Resolve<ITimeService>();
    services.Models = &container.Resolve<GameModelService>();
    // The four services from here on may be null, so code that uses them has to check first. The
    // four above are resolved as required, and several methods use Events, Time and Screens
    // unchecked.
    services.BattleZone = container.TryResolve<BattleZoneBehaviour>();
    services.BattleStarter = container.TryResolve<IBattleStarter>();
    services.Tower = container.TryResolve<TowerControllerBehaviour>();
    services.Input = container.TryResolve<brindle::Input>();
    Inject(services);
}

void TutorialBehaviour::Inject(Services services) {
    _services = services;
    _subscriptions = std::make_unique<SubscriptionHolder>(*_services.Events);
    _subscriptions->Subscribe(this, &TutorialBehaviour::handleButtonEvent);
    _subscriptions->Subscribe(this, &TutorialBehaviour::handleTriggerEvent);
    _subscriptions->Subscribe(this, &TutorialBehaviour::handleTutorialStatusEvent);
    // No stage is playing yet, so this serves to hide the cloud, frame, fade, arrow and lock. It
    // comes after _services is stored because stopStage also sets game time through it.
    stopStage();
    showObject(MissClick.Get(), false);
}

void TutorialBehaviour::OnDestroy() { _subscriptions.reset(); }

// Needs Inject first, since it may send a message. The model is copied, which lets playStage write
// resolved sector names into it without touching the caller's.
void TutorialBehaviour::SetModel(const TutorialModel& model, int stageNum) {
    _model = model;
    _stageNum = stageNum;
    // The first stage marked Goto overrides the number passed in: with stageNum 0 and Goto on the
    // stage at index 3, the tutorial begins at 3.
    const auto jump = std::find_if(_model.Stages.begin(), _model.Stages.end(),
                                   [](const TutorialStageModel& stage) { return stage.Goto; });
    if (jump != _model.Stages.end()) _stageNum = static_cast<int>(jump - _model.Stages.begin());
    _stage.reset();
    // A number outside the list leaves _stage empty, and the code that reads _stage treats that as
    // no stage to play and nothing to restrict.
    if (_stageNum >= 0 && _stageNum < static_cast<int>(_model.Stages.size())) _stage = _model.Stages[_stageNum];
    if (_stageNum != 0)
        _services.Events->SendMessage(TutorialStatusEvent(ETutorialStatus::NextStage, _stageNum, false));
}

// --- answers ---------------------------------------------------------------------------------------------------

bool TutorialBehaviour::HasWaitSpriteClick() const { return _stage && _stage->ClickType == ETutorialClickType::Sprite; }

// The result holds just the mission at index 1, and only while the current stage asks for the
// second mission. With fewer than two missions there is no answer, not an empty list.
std::optional<std::vector<Mission>> TutorialBehaviour::GetMissions() const {
    if (!_stage || !_stage->SecondMission || _model.Missions.size() < 2) return std::nullopt;
    return std::vector<Mission>{_model.Missions[1]};
}

std::string TutorialBehaviour::GetTabToOpen() const { return _stage ? _stage->TabToOpen : std::string(); }

// Without a stage in play sprites are free. During one, they are refused while text is being
// written, and after that only a Sprite stage restricts them, to the object named in its
// Backlight.
bool TutorialBehaviour::CanPressSprite(const std::string& backlight) const {
    if (!_playingStage || !_stage) return true;
    if (IsWritingText()) return false;
    return !(_stage->ClickType == ETutorialClickType::Sprite && _stage->Backlight != backlight);
}

// A stage started from the town that waits for a sprite refuses buttons altogether. A Button stage
// lets through the one named in its Backlight, and other stages leave buttons free.
bool TutorialBehaviour::CanPressButton(const std::string& button) const {
    if (!_playingStage || !_stage) return true;
    if (_stage->Trigger == ETutorialTrigger::Town && _stage->ClickType == ETutorialClickType::Sprite) return false;
    return !(_stage->ClickType == ETutorialClickType::Button && _stage->Backlight != button);
}

bool TutorialBehaviour::CanAttackEnemiesOnWay() const { return anyStageSoFar(&TutorialStageModel::AttackEnemiesOnWay); }

bool TutorialBehaviour::IsWritingText() const {
    const TutorialPopupTextBehaviour* cloud = PopupText.Get();
    return cloud && cloud->IsWritting();
}

// This answer and the one for floors look at the current stage whether or not it is being played,
// so they can already be true while the stage waits for its trigger.
bool TutorialBehaviour::HasWaitSectorClick() const {
    return !IsWritingText() && _stage && _stage->ClickType == ETutorialClickType::BattleSector;
}

bool TutorialBehaviour::HasWaitFloorClick() const {
    return !IsWritingText() && _stage && _stage->ClickType == ETutorialClickType::TowerFloor;
}

// The order of the checks matters: permission to attack on the way wins over unfinished text and
// over the last trigger. After BeforeBattle or StartWave sector taps stay refused until another
// trigger is recorded. Otherwise the stage decides: with Subject "Sector2" a tap on "Sector1" is
// skipped and one on "Sector2" is not.
bool TutorialBehaviour::HasSkipSectorClick(const std::string& sectorName) const {
    if (CanAttackEnemiesOnWay()) return false;
    if (IsWritingText() || _lastTrigger == ETutorialTrigger::BeforeBattle ||
        _lastTrigger == ETutorialTrigger::StartWave)
        return true;
    if (!_playingStage || !_stage) return false;
    return _stage->ClickType == ETutorialClickType::TowerFloor ||
           (_stage->ClickType == ETutorialClickType::BattleSector && !checkSubject(sectorName));
}

bool TutorialBehaviour::HasSkipFloorClick(const std::string& defenceZoneName) const {
    // A stage that accepts all floors is answered before the text and trigger checks, so those
    // cannot refuse a floor tap to it here.
    if ((_stage && _stage->ClickType == ETutorialClickType::AllTowerFloors) || CanAttackEnemiesOnWay()) return false;
    if (IsWritingText() || _lastTrigger == ETutorialTrigger::BeforeBattle ||
        _lastTrigger == ETutorialTrigger::StartWave)
        return true;
    if (!_playingStage || !_stage) return false;
    // A stage waiting for a sector takes the floor tap that comes first: the floor gives the sector its attackers,
    // and a sector tap without a floor chosen before it orders nothing.
    return _stage->ClickType == ETutorialClickType::TowerFloor && !checkSubject(defenceZoneName);
}

// Looks at the stages from 0 up to the current one, so a flag set on one stage stays in force for
// the later ones. The index is clamped because _stageNum equals the stage count once the tutorial
// has finished: with 5 stages and _stageNum 5, last is 4. An empty model gives -1 and the loop
// does not run.
bool TutorialBehaviour::anyStageSoFar(bool TutorialStageModel::*flag) const {
    const int last = std::min(_stageNum, static_cast<int>(_model.Stages.size()) - 1);
    for (int i = 0; i <= last; ++i)
        if (_model.Stages[i].*flag) return true;
    return false;
}

// An empty Subject accepts whatever was tapped, and so does having no stage.
bool TutorialBehaviour::checkSubject(const std::string& subject) const {
    return !_stage || _stage->Subject.empty() || _stage->Subject == subject;
}

// A condition that fails does not skip the stage. The stage stays current and is tested again when
// a later trigger suits it. Conditions that need the player's data are false without the model
// service.
bool TutorialBehaviour::conditionHolds(const TutorialStageModel& stage) const {
    const GameModelService* models = _services.Models;
    switch (stage.Condition) {
        case ETutorialConditionType::None:
            return true;
        case ETutorialConditionType::DefenderLowHealth:
            if (!models) return false;
            // One defender below full health is enough, for example 90 of 100. A record whose
            // model cannot be found does not count.
            return std::any_of(models->PlayerModel.Defenders.begin(), models->PlayerModel.Defenders.end(),
                               [models](const DefenderPersistentModel& record) {
                                   const std::optional<DefenderModel> model = models->GetDefender(record.Id);
                                   return model && record.Health < model->Health.MaxValue;
                               });
        case ETutorialConditionType::BallistaAvailable:
            if (!models) return false;
            return std::any_of(models->PlayerModel.TowerZones.begin(), models->PlayerModel.TowerZones.end(),
                               [](const TowerZoneModel& floor) { return floor.ZoneType == EZoneType::Ballista; });
        case ETutorialConditionType::SpellLowAmount:
            if (!models) return false;
            // One spell below its maximum count is enough, for example 2 of 3; a record without a
            // model is passed over.
            return std::any_of(models->PlayerModel.Spells.begin(), models->PlayerModel.Spells.end(),
                               [models](const SpellPersistentModel& record) {
                                   const std::optional<SpellModel> model = models->GetSpell(record.Kind);
                                   return model && record.Count < model->MaxCount;
                               });
        case ETutorialConditionType::RifleFloor:
            return false;
        case ETutorialConditionType::HaveLevel4:
            return models && models->PlayerModel.Properties.Level > 3;
        case ETutorialConditionType::HaveGoldForTowerUpgrade:
            return models && models->TowerUpgradeAvailable();
    }
    return false;
}

// --- messages --------------------------------------------------------------------------------------------------

bool TutorialBehaviour::handleTutorialStatusEvent(const TutorialStatusEvent& e) {
    // This class sends TutorialStatusEvent messages of its own through the same service, so
    // statuses other than Start must have no effect here.
    if (e.Status != ETutorialStatus::Start) return true;
    _playingTutorial = true;
    if (!_stage) return true;
    // The first battle starts at once, without waiting for the stage's trigger. If it cannot
    // start, the error is logged and the tutorial goes on.
    if (_stage->FirstMission) {
        if (_services.BattleStarter && !_model.Missions.empty())
            _services.BattleStarter->StartBattle(_model.Missions[0]);
        else
            brindle::Log::Error("The first tutorial battle cannot be started: no battle ground in the scene");
    }
    // The stage is tested again because starting the battle runs other code in between. The menu
    // is opened only when no screen is up, so one that is already open is not covered.
    if (_stage && _stage->Trigger == ETutorialTrigger::TowerMenu && _services.Screens->Level() == 0) {
        _services.Screens->AddToBackstack(TOWER_MENU_SCREEN);
        _services.Events->SendMessage(UiMenuOpenedEvent(true));
    }
    // Triggers that came before Start were recorded but had no effect, as onTrigger does nothing
    // until _playingTutorial is set. The latest one is replayed now; if none came, the stage waits
    // for a trigger message.
    if (_lastTrigger != ETutorialTrigger::None) onTrigger(_lastTrigger);
    return true;
}

bool TutorialBehaviour::handleTriggerEvent(const TutorialTriggerEvent& e) {
    // A trigger that arrives while text is being written is dropped and not even recorded, so
    // _lastTrigger keeps the older value for nextStage and the skip checks.
    if (IsWritingText()) return true;
    _lastTrigger = e.Trigger;
    onTrigger(e.Trigger);
    return true;
}

void TutorialBehaviour::onTrigger(ETutorialTrigger trigger) {
    // A stage already in play is not restarted by a repeated trigger.
    if (!_playingTutorial || _playingStage || !_stage) return;
    // A stage whose own Trigger is None accepts whichever trigger arrives.
    if ((_stage->Trigger == trigger || _stage->Trigger == ETutorialTrigger::None) && conditionHolds(*_stage))
        playStage();
}

bool TutorialBehaviour::handleButtonEvent(const TutorialButtonEvent& e) {
    TutorialPopupTextBehaviour* cloud = PopupText.Get();
    // While the cloud reports unfinished text, the tap neither ends the stage nor shows the miss
    // marker.
    if (cloud && cloud->HasWrittingText(true)) return true;
    if (!_playingStage || !_stage) return true;

    const ETutorialClickType awaited = _stage->ClickType;
    ETutorialClickType type = e.ClickType;
    // A stage that can be tapped away anywhere takes a button tap as a tap on the background,
    // which leads it past the highlight cases to the nextStage at the end.
    if (type == ETutorialClickType::Button && awaited == ETutorialClickType::Background)
        type = ETutorialClickType::Background;
    if (awaited != ETutorialClickType::Background) {
        // A tap on one floor or one sector also satisfies a stage that waits for all of them.
        // Another kind of tap shows the miss marker and leaves the stage as it is.
        const bool matches =
            type == awaited ||
            (type == ETutorialClickType::TowerFloor && awaited == ETutorialClickType::AllTowerFloors) ||
            (type == ETutorialClickType::BattleSector && awaited == ETutorialClickType::AllBattleSectors);
        if (!matches) {
            ShowMissClick();
            return true;
        }
    }

    if (_backlightingActive) {
        if (type == ETutorialClickType::Button) {
            // The handle is copied because nextStage clears _clickableButton. If the stored widget
            // is gone, the object with the highlighted name is looked up instead, and with neither
            // the stage keeps waiting.
            brindle::Ref<brindle::GameObject> widget = _clickableButton;
            if (!widget) widget = brindle::Ref<brindle::GameObject>(findObject(_stage->Backlight));
            if (!widget) return true;
            // Read before nextStage, which replaces _stage with the following stage.
            const bool secondMission = _stage->SecondMission;
            // Comes before the press, so the widget is back under its own parent when its handlers
            // run. For a second mission the battle is started in place of the press.
            nextStage();
            if (secondMission) {
                if (_services.BattleStarter && _model.Missions.size() > 1)
                    _services.BattleStarter->StartBattle(_model.Missions[1]);
            } else if (brindle::GameObject* object = widget.Get()) {
                // The widget was under the highlight frame, which took the tap: its own handlers run here.
                if (auto* button = object->GetComponent<brindle::Button>()) button->Press();
            }
            return true;
        }
        if (type == ETutorialClickType::Sprite) {
            // A town button has no backlight component to hide; stopStage sends the message that
            // hides its highlight. A tap on another sprite finds no on-scene highlight during such
            // a stage and leaves it waiting.
            if (brindle::GameObject* town = _townButton.Get(); town && town->Name() == e.Subject) {
                nextStage();
                return true;
            }
            TutorialBacklightOnScene* onScene = _clickableBacklightOnScene.Get();
            if (!onScene) return true;
            // The camp is opened before nextStage, so if the shop opens, its screen is already on
            // the backstack when the next stage looks for the object it highlights.
            if (onScene->OpenCamp) onScene->OpenCampMenu();
            onScene->Hide();
            nextStage();
            return true;
        }
    } else if (type != ETutorialClickType::TowerFloor && type != ETutorialClickType::BattleSector &&
               type != ETutorialClickType::Background) {
        // With nothing highlighted, a button or sprite tap does not end the stage.
        return true;
    }

    // From here the cases fall through one into the next, as the taps they stand for may.
    if (type == ETutorialClickType::TowerFloor) {
        if (awaited == ETutorialClickType::AllTowerFloors) {
            setFloorsBacklight(false);
            nextStage();
            return true;
        }
        // A floor with another name is not rejected here. It goes on to the checks below, where a
        // highlighted stage stays and one without a highlight still moves on.
        if (checkSubject(e.Subject)) {
            if (TutorialBacklightOnScene* onScene = _clickableBacklightOnScene.Get()) onScene->Hide();
            nextStage();
            return true;
        }
    }
    // A highlighted stage ends only on its own subject: with Subject "Sector2" lit, a tap on
    // "Sector1" fails checkSubject, passes the last line without effect and leaves the stage
    // waiting.
    if (type == ETutorialClickType::TowerFloor || isBattleSectorClick(type) || _backlightingActive) {
        if (awaited == ETutorialClickType::AllBattleSectors) {
            setSectorsBacklight(false);
            nextStage();
            return true;
        }
        if (checkSubject(e.Subject)) {
            if (TutorialBacklightOnScene* onScene = _clickableBacklightOnScene.Get()) onScene->Hide();
            nextStage();
            return true;
        }
    }
    // Without a highlight the right kind of tap is enough, even if its subject differs. This is
    // also where Background stages usually end.
    if (!_backlightingActive) nextStage();
    return true;
}

// --- stages ----------------------------------------------------------------------------------------------------

void TutorialBehaviour::playStage() {
    _playingStage = true;
    // Kept before anything can end the stage, so that a stage skipped at once gives back the time it found.
    _lastPauseState = _services.Time->Active();
    // A reference into _model, not a copy: the sector names resolved below are written to the
    // model and then taken over into _stage.
    TutorialStageModel& stage = _model.Stages[_stageNum];

    if (stage.ClickType == ETutorialClickType::BattleSector && _services.BattleZone) {
        // With SECTOR_BY_SQUAD_KIND as its Backlight, the stage's Subject names a squad kind and
        // not a sector, so it must be read before it is overwritten below.
        const int index = stage.Backlight == SECTOR_BY_SQUAD_KIND
                              ? _services.BattleZone->GetSectorIndexBySquadKind(stage.Subject)
                              : _services.BattleZone->GetSectorIndexWithSquad();
        // Indices count from 0 and sector names from 1, so index 1 gives "Sector2". Subject gets
        // the same name, so that the lit sector is the one whose tap is accepted. A negative index
        // leaves both as the stage had them.
        if (index >= 0) {
            stage.Backlight = "Sector" + std::to_string(index + 1);
            stage.Subject = stage.Backlight;
        }
    }
    // Copied after the sector is resolved, because the tap checks read _stage.
    _stage = stage;

    if (!stage.Text.empty()) {
        if (TutorialPopupTextBehaviour* cloud = PopupText.Get())
            cloud->Show(stage.Text, stage.TextAnchor, stage.ClickType == ETutorialClickType::Background);
    }
    if (!stage.Backlight.empty()) {
        // A stage whose highlight cannot be found is skipped, as the player could not tap it. The
        // return is needed because nextStage may have started another stage, and the lines below
        // would apply this one's settings over it.
        if (!backlight(stage.Backlight)) {
            nextStage();
            return;
        }
        // A Background stage may light something just to point at it. That does not make it the
        // tap target, so a tap elsewhere can still end the stage.
        _backlightingActive = stage.ClickType != ETutorialClickType::Background;
    }

    // A stage without Pause sets game time running even if it was stopped before; stopStage goes
    // back to the state saved at the top.
    _services.Time->SetActive(!stage.Pause);

    if (brindle::Image* lock = LockBackground.Get()) {
        const bool locks =
            stage.ClickType == ETutorialClickType::Background || stage.ClickType == ETutorialClickType::Button;
        lock->GetGameObject().SetActive(locks);
        // With the overlay exception the lock becomes fully transparent, but its object stays
        // active.
        lock->Tint.a = stage.BacklightSubjectOverlayException ? 0.0f : LOCK_ALPHA;
    }

    EventService& events = *_services.Events;
    // Remembered to notice when a message handler ends this stage; otherwise the last line could
    // end a newer one.
    const int stageNum = _stageNum;
    if (stage.SpellsPanel) events.SendMessage(TutorialStatusEvent(ETutorialStatus::SpellsPanel));
    if (stage.PauseButton) events.SendMessage(TutorialStatusEvent(ETutorialStatus::PauseButton));
    if (stage.DamageOnDefenders) events.SendMessage(TutorialStatusEvent(ETutorialStatus::DamageOnDefenders));
    if (stage.TabToOpen == WEAPON_TAB) events.SendMessage(TutorialStatusEvent(ETutorialStatus::OpenWeaponTab));
    // A handler of those messages may have moved the tutorial on already.
    if (stageNum != _stageNum || !_playingStage) return;

    // A stage that awaits no tap ends as soon as its messages are sent. nextStage may play the
    // following stage from within this call, so a chain of such stages runs nested.
    if (stage.ClickType == ETutorialClickType::None) nextStage();
}

// Fails only when no object has the name. What gets lit depends on the components found on the
// object, and most branches keep a handle that stopStage uses to undo the highlight.
bool TutorialBehaviour::backlight(const std::string& name) {
    if (brindle::RectTransform* frame = BacklightRectButton.Get()) frame->GetGameObject().SetActive(false);
    if (SlicedFade* fade = BacklightFade.Get()) fade->GetGameObject().SetActive(false);

    // "Battle Zone" stands for the sectors that hold a squad; it names no object of its own.
    if (name == BATTLE_ZONE) {
        setSectorsBacklight(true);
        return true;
    }
    brindle::GameObject* object = findObject(name);
    if (!object) {
        brindle::Log::Error("Backlight " + name + " don't exist!");
        return false;
    }
    auto* onScene = object->GetComponent<TutorialBacklightOnScene>();
    auto* sector = object->GetComponent<BattleZoneSectorBehaviour>();
    const bool townButton = object->GetComponent<ITutorialTownButton>() != nullptr;

    // The first match decides, so the order counts when an object has several of these components.
    // A plain interface widget is what remains when none is found.
    if (object->GetComponent<TowerControllerBehaviour>()) {
        setFloorsBacklight(true);
    } else if (onScene) {
        _clickableBacklightOnScene = brindle::Ref<TutorialBacklightOnScene>(onScene);
        onScene->Show();
    } else if (sector) {
        _sector = brindle::Ref<BattleZoneSectorBehaviour>(sector);
        setSectorBacklight(*sector, true);
    } else if (townButton) {
        _townButton = brindle::Ref<brindle::GameObject>(object);
        _services.Events->SendMessage(TutorialStatusEvent(ETutorialStatus::ShowTownButton, object->Name()));
    } else if (auto* selector = object->GetComponent<DefenceZoneSelectorBehaviour>()) {
        selector->SetBacklight(true);
    } else {
        highlightWidget(*object);
    }
    return true;
}

void TutorialBehaviour::highlightWidget(brindle::GameObject& widget) {
    _clickableButton = brindle::Ref<brindle::GameObject>(&widget);
    auto* rect = widget.GetComponent<brindle::RectTransform>();
    brindle::RectTransform* frame = BacklightRectButton.Get();
    if (rect && frame) {
        // A widget on a screen that has just opened stands where its canvas has not laid it out yet: the canvas
        // lays it out now, so that the frame goes to it and the widget keeps its place when it is lifted.
        brindle::Transform* canvas = nullptr;
        // The walk goes on to the root and keeps the last canvas it meets, so with nested canvases
        // the outermost one is laid out.
        for (brindle::Transform* up = &widget.GetTransform(); up; up = up->Parent())
            if (up->GetGameObject().GetComponent<brindle::Canvas>()) canvas = up;
        if (canvas) brindle::LayoutRebuilder::LayoutSubtree(*canvas);
        rect->Apply();
        const brindle::Vector2 size = rect->Size();
        frame->SizeDelta = {size.x + BACKLIGHT_RECT_SIZE_OFFSET, size.y + BACKLIGHT_RECT_SIZE_OFFSET};
        const brindle::Rect world = rect->WorldRect();
        // The frame goes to the middle of the widget's rectangle: x 100 with width 40 gives 120.
        placeAt(frame->GetGameObject(), {world.x + world.width * 0.5f, world.y + world.height * 0.5f, 0.0f});
        frame->GetGameObject().SetActive(true);
        if (brindle::Image* arrow = BacklightArrow.Get()) arrow->GetGameObject().SetActive(true);
    }
    // Here the frame is already up; the exception only keeps the widget under its own parent, not
    // lifted onto the subject panel.
    if (_stage && _stage->BacklightSubjectOverlayException) return;
    brindle::RectTransform* panel = SubjectPanel.Get();
    brindle::Transform* parent = widget.GetTransform().Parent();
    if (!panel || !parent) return;
    // Parent and position among the siblings must be saved before SetParent, since afterwards the
    // widget's parent is the panel. stopStage puts both back.
    _savedParent = brindle::Ref<brindle::GameObject>(&parent->GetGameObject());
    _savedSiblingIndex = widget.GetTransform().SiblingIndex();
    widget.GetTransform().SetParent(&panel->GetGameObject().GetTransform(), true);
}

void TutorialBehaviour::nextStage() {
    // Runs while _stage is still the ending stage, because stopStage reads its ClickType to decide
    // whether to switch the floors off.
    stopStage();
    ++_stageNum;
    if (_stageNum >= static_cast<int>(_model.Stages.size())) {
        // Cleared before Finish is sent, so handlers of that message find no stage that restricts
        // taps.
        _stage.reset();
        // The tutorial service destroys this object now; destruction waits for the end of the frame.
        _services.Events->SendMessage(TutorialStatusEvent(ETutorialStatus::Finish));
        return;
    }
    _stage = _model.Stages[_stageNum];
    // A handler of NextStage may play this stage or move past it. The number and _playingStage
    // show that, and then there is nothing left to start here.
    const int stageNum = _stageNum;
    _services.Events->SendMessage(TutorialStatusEvent(ETutorialStatus::NextStage, _stageNum, _stage->Skip));
    if (stageNum != _stageNum || _playingStage || !_stage) return;
    // The last trigger still counts: two successive stages that both wait for TowerMenu play one
    // after the other on a single trigger, if their conditions hold.
    if ((_stage->Trigger == _lastTrigger || _stage->Trigger == ETutorialTrigger::None) && conditionHolds(*_stage))
        playStage();
}

// Undoes whatever the stage switched on. It can run with no stage in play, as in Inject, because
// handles are tested before use and cleared afterwards.
void TutorialBehaviour::stopStage() {
    _playingStage = false;
    _backlightingActive = false;
    if (brindle::GameObject* widget = _clickableButton.Get()) {
        // There is a saved parent only if the widget was lifted. If that parent has been destroyed
        // meanwhile, the widget is left where it is.
        if (brindle::GameObject* parent = _savedParent.Get()) {
            widget->GetTransform().SetParent(&parent->GetTransform(), true);
            // Set after the parent, because the index counts among that parent's children.
            if (_savedSiblingIndex >= 0) widget->GetTransform().SetSiblingIndex(_savedSiblingIndex);
        }
    }
    _clickableButton = {};
    _savedParent = {};
    _savedSiblingIndex = -1;
    if (TutorialBacklightOnScene* onScene = _clickableBacklightOnScene.Get()) onScene->Hide();
    _clickableBacklightOnScene = {};

    if (TutorialPopupTextBehaviour* cloud = PopupText.Get()) cloud->Hide();
    if (brindle::RectTransform* frame = BacklightRectButton.Get()) showObject(&frame->GetGameObject(), false);
    if (SlicedFade* fade = BacklightFade.Get()) showObject(&fade->GetGameObject(), false);
    if (brindle::Image* arrow = BacklightArrow.Get()) showObject(&arrow->GetGameObject(), false);
    if (brindle::Image* lock = LockBackground.Get()) showObject(&lock->GetGameObject(), false);
    if (_services.Time) _services.Time->SetActive(_lastPauseState);

    if (BattleZoneSectorBehaviour* sector = _sector.Get()) setSectorBacklight(*sector, false);
    _sector = {};
    setSectorsBacklight(false);
    if (brindle::GameObject* town = _townButton.Get())
        _services.Events->SendMessage(TutorialStatusEvent(ETutorialStatus::HideTownButton, town->Name()));
    _townButton = {};
    if (_stage && _stage->ClickType == ETutorialClickType::AllTowerFloors) setFloorsBacklight(false);
}

void TutorialBehaviour::LateUpdate() {
    // Someone restarted game time under a Pause stage (a backend call that ended, say): the stage keeps it stopped
    // and gives it back running when it ends. LateUpdate comes after the frame's answers and before the next
    // frame's physics, so no game time passes meanwhile.
    if (_playingStage && _stage && _stage->Pause && _services.Time && _services.Time->Active()) {
        // If the stage found time stopped, the saved state was false; this changes it to true, so
        // stopStage sets time running again.
        _lastPauseState = true;
        _services.Time->SetActive(false);
    }
}

void TutorialBehaviour::ShowMissClick() {
    brindle::GameObject* marker = MissClick.Get();
    if (!marker) return;
    if (const brindle::Input* input = _services.Input) {
        float x = input->MouseX();
        float y = input->MouseY();
        // An active touch takes precedence over the mouse position.
        if (input->TouchCount() > 0) {
            x = input->GetTouch(0).X;
            y = input->GetTouch(0).Y;
        }
        // Touches count y downwards from the top; the canvas counts it upwards from the bottom.
        float height = 0.0f;
        if (auto* root = GetGameObject().GetTransform().Root().GetGameObject().GetComponent<brindle::RectTransform>())
            height = root->WorldRect().height;
        // With a canvas height of 1080, a touch at y 200 puts the marker at 880.
        placeAt(*marker, {x, height - y, 0.0f});
    }
    // Switched off first so that switching on is a real change even if the marker is still up from
    // an earlier miss.
    marker->SetActive(false);
    marker->SetActive(true);
}

// --- highlights ------------------------------------------------------------------------------------------------

void TutorialBehaviour::setSectorsBacklight(bool visible) {
    // The lit sectors are remembered, because a squad may leave its sector before the highlight
    // ends. Switching off goes through that list, not through a new search, and passes over
    // sectors destroyed since.
    if (visible) {
        if (!_services.BattleZone) return;
        for (BattleZoneSectorBehaviour* sector : _services.BattleZone->GetSectorsWithSquad()) {
            setSectorBacklight(*sector, true);
            _sectors.emplace_back(sector);
        }
        return;
    }
    for (const auto& handle : _sectors)
        if (BattleZoneSectorBehaviour* sector = handle.Get()) setSectorBacklight(*sector, false);
    _sectors.clear();
}

void TutorialBehaviour::setFloorsBacklight(bool visible) {
    if (!_services.Tower) return;
    if (visible) {
        // Lights only the floors the tower offers for selection at this moment.
        for (DefenceZoneSelectorBehaviour* selector : _services.Tower->GetSelectorFloors())
            selector->SetBacklight(true);
        return;
    }
    // Off for every selector: a floor may have lost its last defender while it was lit.
    for (const auto& handle : _services.Tower->Selectors()) {
        brindle::GameObject* object = handle.Get();
        if (auto* selector = object ? object->GetComponent<DefenceZoneSelectorBehaviour>() : nullptr)
            selector->SetBacklight(false);
    }
}

void TutorialBehaviour::setSectorBacklight(BattleZoneSectorBehaviour& sector, bool visible) {
    sector.SetBacklightVisible(visible);
}

void TutorialBehaviour::showObject(brindle::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

brindle::GameObject* TutorialBehaviour::findObject(const std::string& name) const {
    // The tower's name leads to the tower service's own object without a scene search. If there is
    // no tower service, the name is searched for like the others.
    if (name == TOWER && _services.Tower) return &_services.Tower->GetGameObject();
    return GetScene().Find(name);
}

}  // namespace brindlemark
