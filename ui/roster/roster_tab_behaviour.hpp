#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/models/enums/e_tutorial_trigger.hpp"
#include "foundation/models/enums/e_zone_type.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {
class GameObject;
}  // namespace brindle

namespace brindlemark {

class EventService;
class ExternalTemplateFactory;
class GameModelService;
class UiButtonPressedEvent;
class UiService;

/// What the three roster tabs share: at the first frame they take the roster's mode, gather their items, lay out
/// the background (spacer, top border, at least MinRows centre rows, bottom border, spacer) and fill the grid with
/// one card per item and empty cards up to whole rows; a tap with the tab's prefix opens the item's info window
/// (browser) or hands the item back to the tower menu (selector).
class RosterTabBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    brindle::Ref<brindle::GameObject> Content;
    brindle::Ref<brindle::GameObject> Background;
    brindle::Ref<brindle::GameObject> AnyRosterBgSpaceTopTemplate;
    brindle::Ref<brindle::GameObject> TopTemplate;
    brindle::Ref<brindle::GameObject> CenterTemplate;
    brindle::Ref<brindle::GameObject> AnyRosterBgSpaceBottomTemplate;
    brindle::Ref<brindle::GameObject> CardTemplate;

    RosterTabBehaviour();
    ~RosterTabBehaviour() override;

    void Inject(brindle::Container& container) override;

    /// Items listed and rows laid out (after the first frame).
    int Count() const { return _count; }
    int Rows() const { return _rows; }
    bool QuickAssign() const { return _quickAssign; }

protected:
    virtual int rowLength() const = 0;
    virtual int minRows() const = 0;
    virtual const char* prefix() const = 0;
    virtual ETutorialTrigger trigger() const = 0;
    /// The ids of the listed items, in order.
    virtual std::vector<std::string> items() const = 0;
    /// Gives a new card its item (none for an empty card) and the mode.
    virtual void fillCard(brindle::GameObject& card, const std::string* id) = 0;
    /// A tap on a listed item's card.
    virtual void handleTap(const std::string& id) = 0;

    void Start() override;
    void OnDestroy() override;

    EventService* _eventService = nullptr;
    UiService* _uiService = nullptr;
    GameModelService* _gameModelService = nullptr;
    bool _quickAssign = false;
    std::optional<EZoneType> _zoneType;

private:
    brindle::GameObject* clone(const brindle::Ref<brindle::GameObject>& prototype, brindle::GameObject* parent);
    bool handleCellTouch(const UiButtonPressedEvent& message);

    int _count = 0;
    int _rows = 0;
    ExternalTemplateFactory* _externalTemplateFactory = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
};

}  // namespace brindlemark
