/*
 * Keeps a bar over one squad and mirrors that squad's events on it. Inject must come first, since
 * it supplies the factory and the subscriptions, then SetSquad binds the squad that the handlers
 * compare incoming events with. Update only moves the bar, while icons and the recharge bar change
 * through events. Icons are tracked by object name in _icons, which respace turns into a centred
 * row. References to objects destroyed elsewhere may linger in that list until the next pass that
 * prunes them.
 */
#include "battle/ui/squad_status_behaviour.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/squad_controller.hpp"
#include "battle/effects/effects_manager.hpp"
#include "battle/ui/progressbar_recharge.hpp"
#include "battle/ui/squad_impact_icon.hpp"
#include "engine/di/container.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/impact_state_change_event.hpp"
#include "foundation/events/progressbar_recharge_state_event.hpp"
#include "foundation/events/squad_destroyed_event.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/models/enemy_model.hpp"
#include "foundation/services/i_time_service.hpp"

#include <algorithm>

namespace brindlemark {

void SquadStatusBehaviour::Inject(brindle::Container& container) {
    Inject(container.Resolve<ObjectFactory>(), container.Resolve<ITimeService>(), container.Resolve<EventService>());
}

void SquadStatusBehaviour::Inject(ObjectFactory& factory, const ITimeService& timeService, EventService& eventService) {
    _templateFactory = &factory;
    _timeService = &timeService;
    _subscriptions.emplace(eventService);
    _subscriptions->Subscribe(this, &SquadStatusBehaviour::handleImpactStateChangeEvent);
    _subscriptions->Subscribe(this, &SquadStatusBehaviour::handleSquadDestroyedEvent);
    _subscriptions->Subscribe(this, &SquadStatusBehaviour::handleProgressbarRechargeStateEvent);
}

void SquadStatusBehaviour::OnDestroy() {
    // The holder is empty if Inject never ran.
    if (_subscriptions) _subscriptions->Dispose();
}

void SquadStatusBehaviour::SetSquad(SquadController& squad) {
    _squad = &squad;
    // Placed here as well as in Update, so the bar is over its squad before the first frame and
    // even while time is stopped.
    place();
    const EnemyModel* model = squad.GetModel();
    // A squad without a model counts as armour 0, which like any value other than 1 or 2 shows no
    // icon.
    const int armour = model ? model->Resistance.Weapon : 0;
    if (armour == 1 && ArmorIcon_1) addIcon(ArmorIcon_1.Get()->Name());
    if (armour == 2 && ArmorIcon_2) addIcon(ArmorIcon_2.Get()->Name());
}

std::vector<brindle::GameObject*> SquadStatusBehaviour::Icons() const {
    std::vector<brindle::GameObject*> icons;
    for (const auto& icon : _icons)
        if (brindle::GameObject* object = icon.Get()) icons.push_back(object);
    return icons;
}

void SquadStatusBehaviour::Update() {
    if (_timeService && _timeService->Active()) place();
}

// Centres the bar on the members' mean x but takes the height from the last member alone. With
// members at x 100, 140 and 180 and the last at y 50, the bar goes to (140, 125). The check for an
// empty list also guards the division by the member count; the bar then stays where it was.
void SquadStatusBehaviour::place() {
    SquadController* squad = _squad.Get();
    if (!squad) return;
    const std::vector<CharacterBehaviour*> members = squad->GetSlaves();
    if (members.empty()) return;
    float x = 0.0f;
    for (const CharacterBehaviour* member : members) x += member->GetTransform().Position().x;
    x /= static_cast<float>(members.size());
    const float y = members.back()->GetTransform().Position().y;
    GetTransform().SetPosition({x, y + HEIGHT, 0.0f});
}

brindle::GameObject* SquadStatusBehaviour::create(const std::string& name, float height) {
    if (!_templateFactory) return nullptr;
    FactoryDescriptionBuilder builder = FactoryDescriptionBuilder::Object(EFactoryType::UI);
    builder.Template("Squad/" + name)
        .Parent(&GetGameObject())
        .PositionStyle(EPositionSettings::OverridePosition)
        .AtPosition({0.0f, height, 0.0f});
    brindle::GameObject* widget = _templateFactory->Create(builder.Build());
    // The bare name, without the "Squad/" prefix, is the key by which the impact handler finds an
    // icon again.
    if (widget) widget->SetName(name);
    return widget;
}

void SquadStatusBehaviour::addIcon(const std::string& name) {
    if (name.empty()) return;
    brindle::GameObject* icon = create(name, 0.0f);
    if (!icon) return;
    _icons.emplace_back(icon);
    // A lone icon was already created at x 0, which is where respace would put it, so the row is
    // only laid out from the second icon on.
    if (_icons.size() >= 2) respace();
}

void SquadStatusBehaviour::removeIcon(const std::string& name) {
    std::erase_if(_icons, [&](const auto& icon) {
        brindle::GameObject* object = icon.Get();
        if (!object) return true;
        if (object->Name() != name) return false;
        object->Destroy();
        return true;
    });
    respace();
}

void SquadStatusBehaviour::respace() {
    // Dead references go first: they would take up a slot in the row, and the loop below
    // dereferences each entry without a check.
    std::erase_if(_icons, [](const auto& icon) { return !icon; });
    const float n = static_cast<float>(_icons.size());
    // Slot centres lie symmetrically around 0: two icons stand at -14 and 14, three at -28, 0 and
    // 28.
    for (size_t i = 0; i < _icons.size(); ++i)
        _icons[i].Get()->GetTransform().SetLocalPosition(
            {(static_cast<float>(i) + 0.5f - n / 2.0f) * ICON_SIZE, 0.0f, 0.0f});
}

bool SquadStatusBehaviour::handleImpactStateChangeEvent(const ImpactStateChangeEvent& message) {
    SquadController* squad = _squad.Get();
    // Impact events of other squads arrive here too, so anything not about this bar's squad is
    // passed over.
    if (!squad || message.Squad.Get() != squad) return true;
    const std::string& icon = message.Model.Icon;
    switch (message.State) {
        case EImpactState::Start: {
            addIcon(icon);
            // The icon is already added at this point; an impact without an effect name just gets
            // no effects on the members.
            if (message.Model.FX.empty() || !_templateFactory) break;
            for (CharacterBehaviour* member : squad->GetSlaves()) {
                brindle::Vector3 position = member->GetTransform().Position();
                // The collider's centre replaces x and y, while z stays that of the member's
                // transform. A member without a collider gets the effect 10 above its transform
                // position instead.
                if (const auto* collider = member->GetGameObject().GetComponent<brindle::Collider2D>())
                    position = {collider->Bounds().Center().x, collider->Bounds().Center().y, position.z};
                position.y += FX_HEIGHT;
                FactoryDescriptionBuilder builder = FactoryDescriptionBuilder::Object(EFactoryType::FX);
                builder.Template(message.Model.FX)
                    .Parent(&member->GetGameObject())
                    .PositionStyle(EPositionSettings::OverrideWorldPosition)
                    .AtPosition(position);
                _templateFactory->Create(builder.Build());
            }
            break;
        }
        case EImpactState::PrepareToFinish:
            // Blinking leaves the entry in _icons; only Finish takes it out.
            for (const auto& object : _icons)
                if (brindle::GameObject* shown = object.Get(); shown && shown->Name() == icon)
                    if (auto* widget = shown->GetComponent<SquadImpactIcon>()) widget->Blink();
            break;
        case EImpactState::Finish: {
            bool removed = false;
            std::erase_if(_icons, [&](const auto& object) {
                brindle::GameObject* shown = object.Get();
                if (!shown) return true;
                if (shown->Name() != icon) return false;
                if (auto* widget = shown->GetComponent<SquadImpactIcon>()) {
                    // Hide fades over several frames, but the entry leaves the list at once, so
                    // the remaining icons close the gap while the old one is still fading.
                    widget->Hide();
                } else {
                    shown->Destroy();
                }
                removed = true;
                return true;
            });
            // Dropping dead references alone does not set removed, so the row moves only when a
            // matching icon really left.
            if (removed && !_icons.empty()) respace();
            break;
        }
    }
    return true;
}

bool SquadStatusBehaviour::handleSquadDestroyedEvent(const SquadDestroyedEvent& message) {
    // Testing _squad first matters: with no squad on either side, two null pointers would compare
    // equal and the bar would destroy itself.
    if (_squad && message.Squad.Get() == _squad.Get()) GetGameObject().Destroy();
    return true;
}

bool SquadStatusBehaviour::handleProgressbarRechargeStateEvent(const ProgressbarRechargeStateEvent& message) {
    if (!_squad || message.Squad.Get() != _squad.Get()) return true;
    // Made on the squad's first recharge event, whatever its state, and reused afterwards, so
    // squads that never recharge carry no such widget.
    if (!_progressbar) _progressbar = create("ProgressbarRecharge", PROGRESSBAR_HEIGHT);
    brindle::GameObject* bar = _progressbar.Get();
    if (!bar) return true;
    auto* recharge = bar->GetComponent<ProgressbarRecharge>();
    if (!recharge) return true;
    switch (message.State) {
        case ERechargeState::Start:
            // An earlier Finish may have hidden the bar, so it is activated before it plays.
            bar->SetActive(true);
            recharge->Play(message.StartTimer, message.Time);
            break;
        case ERechargeState::Pause:
            recharge->Pause();
            break;
        case ERechargeState::Continue:
            recharge->Continue();
            break;
        case ERechargeState::Finish:
            bar->SetActive(false);
            break;
        case ERechargeState::None:
            break;
    }
    return true;
}

}  // namespace brindlemark
