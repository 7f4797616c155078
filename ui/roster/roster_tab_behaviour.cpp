/*
 * Builds one roster tab and routes its taps, leaving the item list, the card contents and the tap
 * action to the derived class. Start copies the mode from the screen, asks for the ids, lays out
 * the background and starts a routine that fills the grid and then announces the tab's tutorial
 * trigger. Later button messages pass through handleCellTouch to handleTap. The list is gathered
 * once in Start; nothing here rebuilds it when the player's items change.
 */
#include "ui/roster/roster_tab_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/time/routine.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/events/ui_button_pressed_event.hpp"
#include "foundation/factories/external_template_factory.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/util/event_id_helper.hpp"
#include "ui/roster/defenders_roster_bg_center_behaviour.hpp"
#include "ui/roster/defenders_roster_bg_top_behaviour.hpp"
#include "ui/roster/roster_behaviour.hpp"

#include <algorithm>

namespace brindlemark {

RosterTabBehaviour::RosterTabBehaviour() = default;
RosterTabBehaviour::~RosterTabBehaviour() = default;

void RosterTabBehaviour::Inject(brindle::Container& container) {
    _eventService = &container.Resolve<EventService>();
    _uiService = &container.Resolve<UiService>();
    _gameModelService = &container.Resolve<GameModelService>();
    _externalTemplateFactory = container.TryResolve<ExternalTemplateFactory>();
    _subscriptions = std::make_unique<SubscriptionHolder>(*_eventService);
    _subscriptions->Subscribe(this, &RosterTabBehaviour::handleCellTouch);
}

void RosterTabBehaviour::OnDestroy() {
    if (_subscriptions) _subscriptions->Dispose();
}

// Returns null when the template, the factory or the parent is missing, so a tab with an unset
// template just lacks that piece. Callers that go on to use the copy have to check it.
brindle::GameObject* RosterTabBehaviour::clone(const brindle::Ref<brindle::GameObject>& prototype,
                                               brindle::GameObject* parent) {
    if (!prototype || !_externalTemplateFactory || !parent) return nullptr;
    brindle::GameObject* made = _externalTemplateFactory->Create(
        FactoryDescriptionBuilder::Prototype(prototype.Get()).Parent(parent).UseDefaultTemplatePosition().Build());
    // The templates wait inactive in the tab; their copies are shown.
    if (made) made->SetActive(true);
    return made;
}

void RosterTabBehaviour::Start() {
    // The tab's host is the tab control; the roster screen lies above it.
    brindle::Transform* host = GetTransform().Parent();
    // If either parent or the RosterBehaviour is missing, the defaults stay: browser mode and no
    // floor filter.
    brindle::Transform* screen = host ? host->Parent() : nullptr;
    if (const RosterBehaviour* roster = screen ? screen->GetGameObject().GetComponent<RosterBehaviour>() : nullptr) {
        _quickAssign = roster->QuickAssign;
        _zoneType = roster->ZoneType;
    }
    // Has to follow the copying of the mode above, because items() may filter by it, as the
    // weapons tab does with _zoneType.
    const std::vector<std::string> ids = items();
    _count = static_cast<int>(ids.size());
    // Rounds up to whole rows: with 3 cards a row, 7 items give (7 + 2) / 3 = 3 rows, and no items
    // give 0.
    _rows = (_count + rowLength() - 1) / rowLength();
    // _rows keeps the number the items need, while the padded number stays local. With a minimum
    // of 5, those 3 rows become 5, so the grid gets 15 cells: 7 filled and 8 empty.
    const int rows = std::max(_rows, minRows());

    brindle::GameObject* background = Background.Get();
    clone(AnyRosterBgSpaceTopTemplate, background);
    clone(TopTemplate, background);
    for (int i = 0; i < rows; ++i) {
        if (brindle::GameObject* row = clone(CenterTemplate, background)) {
            if (auto* center = row->GetComponent<DefendersRosterBgCenterBehaviour>()) center->SetIndex(i);
        }
    }
    // The bottom border is a second copy of the top one, turned round.
    if (brindle::GameObject* bottom = clone(TopTemplate, background)) {
        if (auto* top = bottom->GetComponent<DefendersRosterBgTopBehaviour>()) top->Rotate();
    }
    clone(AnyRosterBgSpaceBottomTemplate, background);
    // The grid lies over the rows it is laid out on.
    if (brindle::GameObject* content = Content.Get()) content->GetTransform().SetAsLastSibling();

    // The lambda captures nothing on purpose: a coroutine keeps copies of its parameters, but
    // captures would vanish with the temporary lambda once this statement ends. The ids are
    // therefore passed by value. self is only a reference, so the tab has to live as long as the
    // routine.
    StartRoutine([](RosterTabBehaviour& self, std::vector<std::string> ids, int cells) -> brindle::Routine {
        brindle::GameObject* content = self.Content.Get();
        for (const std::string& id : ids) {
            if (brindle::GameObject* card = self.clone(self.CardTemplate, content)) self.fillCard(*card, &id);
        }
        for (int i = static_cast<int>(ids.size()); i < cells; ++i) {
            if (brindle::GameObject* card = self.clone(self.CardTemplate, content)) self.fillCard(*card, nullptr);
        }
        // The trigger waits for the end of the frame, after all cards have been made and filled.
        co_await brindle::WaitEndOfFrame();
        self._eventService->SendMessage(TutorialTriggerEvent(self.trigger()));
    }(*this, ids, rows * rowLength()));
}

// The handler receives button messages from outside this tab too; a tag that yields no id for this
// prefix is ignored. A derived fillCard therefore has to wrap its tags with the same key that
// prefix() returns.
bool RosterTabBehaviour::handleCellTouch(const UiButtonPressedEvent& message) {
    if (const std::optional<std::string> id = EventIdHelper::DewrapId(prefix(), message.Tag)) handleTap(*id);
    return true;
}

}  // namespace brindlemark
