#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/models/enums/e_zone_type.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"

#include <memory>
#include <optional>
#include <string>

namespace brindle {
class GameObject;
class Image;
class Text;
}  // namespace brindle

namespace brindlemark {

class DefendersManager;
class DefendersPersistentsChangedEvent;
class EventService;
class FlagButtonBehaviour;
class GameModelService;
class LocalizationService;
class SoundManager;
class TabControlBehaviour;
class TutorialStatusEvent;
class UiActiveFlagButtonChangedEvent;
class UiService;

/// The roster ("TowerMenu\\Roster", parameter RosterParams): the player's defenders, weapons and spells in three
/// tabs. As a browser (blue banner) the tabs switch freely; as a selector for a tower-menu slot (purple banner) it
/// is fixed to one tab and a tap on a fitting item closes it with that item as its result.
class RosterBehaviour : public BackstackHandlerBehaviour, public brindle::IInjectable {
public:
    static constexpr int DEFENDERS_TAB_INDEX = 0;
    static constexpr int WEAPONS_TAB_INDEX = 1;
    static constexpr int MAGIC_TAB_INDEX = 2;

    brindle::Ref<FlagButtonBehaviour> DefendersTabFlag;
    brindle::Ref<FlagButtonBehaviour> WeaponsTabFlag;
    brindle::Ref<FlagButtonBehaviour> MagicTabFlag;
    brindle::Ref<brindle::Image> Banner;
    brindle::Ref<brindle::Text> Title;
    /// Banner sprites (resource keys).
    std::string PurpleBanner;
    std::string BlueBanner;
    brindle::Ref<brindle::GameObject> MassHealingButton;
    brindle::Ref<brindle::Text> MassHealingPriceText;

    /// Selector mode and floor filter, from the parameter; read by the tabs.
    bool QuickAssign = false;
    std::optional<EZoneType> ZoneType;

    RosterBehaviour();
    ~RosterBehaviour() override;

    void Inject(brindle::Container& container) override;

    void HandleBackButtonClick();
    void HandleMassHealing();

    /// The tab control, for tests and the tutorial.
    TabControlBehaviour* Tabs() const { return _tabControl.Get(); }

protected:
    void handleInitialize() override;
    void Start() override;
    void handleDestroy() override;

private:
    void selectTab(int index);
    void refreshMassHealingButton();
    bool handleActiveFlagButtonChangedEvent(const UiActiveFlagButtonChangedEvent& message);
    bool handleTutorialStatusEvent(const TutorialStatusEvent& message);
    bool handleDefendersPersistentsChangedEvent(const DefendersPersistentsChangedEvent& message);

    int _tab = -1;
    EventService* _eventService = nullptr;
    UiService* _uiService = nullptr;
    const LocalizationService* _localizationService = nullptr;
    SoundManager* _soundManager = nullptr;
    GameModelService* _gameModelService = nullptr;
    DefendersManager* _defendersManager = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
    brindle::Ref<TabControlBehaviour> _tabControl;
};

}  // namespace brindlemark
