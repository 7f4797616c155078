#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/models/spell_model.hpp"
#include "foundation/util/game_timer.hpp"

#include <optional>
#include <string>
#include <vector>

namespace brindle {
class Image;
class Text;
}  // namespace brindle

namespace brindlemark {

class AnalyticsAdapter;
class ITimeService;
struct PlayerModel;
struct SpellPersistentModel;

/// One button of the battle's spells panel: the icon of the spell in its slot with its charge count, a radial
/// cooldown over it (game time) and a highlight behind it that fades in and out on real time, so that it keeps
/// moving during a pause. The panel decides what a press does; the button shows it. Main thread only.
class BattleZoneSpellBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    /// Highlight alpha per second of real time, and the alpha at which it is fully shown.
    static constexpr float SHOW_SPEED = 2.0f;
    static constexpr float SHOWN_ALPHA = 0.8f;
    /// The icon of an empty slot.
    static constexpr const char* EMPTY_ICON = "Sprites/Battle/Hud/SpellEmpty";
    /// Icons are "Sprites/Ui/Spells/" followed by the spell kind.
    static constexpr const char* ICON_PREFIX = "Sprites/Ui/Spells/";

    /// How the highlight of a spell without a target goes: on, off, or off once fully shown.
    enum class UntargetSpellAnimation { Prepare = 0, Cancel = 1, Cast = 2 };

    // Set in the template.
    /// The greyed copy of the icon, filled radially while the spell cools down.
    brindle::Ref<brindle::Image> CooldownImage;
    /// The highlight behind the button, and its sprite per spell type (Damage, Buff, Debuff, Heal).
    brindle::Ref<brindle::Image> BackImage;
    std::vector<std::string> BackSprites;
    /// The icon and the charge count.
    brindle::Ref<brindle::Image> Icon;
    brindle::Ref<brindle::Text> CountText;

    void Inject(brindle::Container& container) override;
    /// time and player must outlive the button; analytics may be null.
    void Inject(const ITimeService& time, PlayerModel& player, AnalyticsAdapter* analytics);

    /// Takes the spell of its slot; the charges are the player's record of that kind.
    void SetSpell(const SpellModel& model);
    /// Activates the button.
    void Show();
    /// Empties the button: no spell, no cooldown, greyed empty icon; the button is deactivated.
    void Close();
    /// A cast went out: one charge spent, "Use spell" reported, the use cooldown started.
    void SpellUsed();
    /// Shows (or takes back) the full cooldown image as the sign of a cast queued during a tactical pause.
    void TacticalUse(bool queued);
    /// Wants the highlight shown or not.
    void SetTarget(bool shown);
    void UntargetSpell(UntargetSpellAnimation animation);

    const std::optional<SpellModel>& Model() const { return _model; }
    /// The player's record of the spell, or nullptr.
    SpellPersistentModel* PersistentModel() const;
    bool OnCooldown() const { return _onCooldown; }
    /// Charges left (0 without a spell).
    int Charges() const;
    /// The highlight's alpha now.
    float HighlightAlpha() const;

protected:
    void Update() override;

private:
    void showCount();
    void setHighlightAlpha(float alpha);

    const ITimeService* _timeService = nullptr;
    PlayerModel* _player = nullptr;
    AnalyticsAdapter* _analyticsAdapter = nullptr;
    std::optional<SpellModel> _model;
    std::optional<GameTimer> _cooldown;
    bool _onCooldown = false;
    bool _showTarget = false;
    bool _untargedCancel = false;
};

}  // namespace brindlemark
