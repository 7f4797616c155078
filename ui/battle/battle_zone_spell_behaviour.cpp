/*
 * Drives one spell button in battle: its icon, charge count, cooldown cover and target highlight.
 * SetSpell gives it a model and Close takes it away; in between, the charges are read from the
 * player's records, and SpellUsed spends one and starts the cooldown that Update finishes.
 * SetTarget and UntargetSpell only set flags, and Update moves the back image's alpha to match
 * them. Inject comes first, since the charges and the timer need what it stores.
 */
#include "ui/battle/battle_zone_spell_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/models/player_model.hpp"
#include "foundation/services/analytics_adapter.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/i_time_service.hpp"

#include <algorithm>

namespace brindlemark {

void BattleZoneSpellBehaviour::Inject(brindle::Container& container) {
    Inject(container.Resolve<ITimeService>(), container.Resolve<GameModelService>().PlayerModel,
           container.TryResolve<AnalyticsAdapter>());
}

void BattleZoneSpellBehaviour::Inject(const ITimeService& time, PlayerModel& player, AnalyticsAdapter* analytics) {
    _timeService = &time;
    _player = &player;
    _analyticsAdapter = analytics;
}

// The pointer leads into the player's own vector: writes through it change the real record, and it
// must not be kept across a change to the vector. Null without a model, a player or a matching
// record.
SpellPersistentModel* BattleZoneSpellBehaviour::PersistentModel() const {
    if (!_model || !_player) return nullptr;
    // Looked up at each use: the spell manager may replace the records between two casts.
    auto it = std::find_if(_player->Spells.begin(), _player->Spells.end(),
                           [&](const SpellPersistentModel& record) { return record.Kind == _model->Kind; });
    return it == _player->Spells.end() ? nullptr : &*it;
}

int BattleZoneSpellBehaviour::Charges() const {
    const SpellPersistentModel* record = PersistentModel();
    return record ? record->Count : 0;
}

void BattleZoneSpellBehaviour::showCount() {
    brindle::Text* text = CountText.Get();
    if (!text) return;
    const int count = Charges();
    text->GetGameObject().SetActive(count > 0);
    text->SetText(count > 0 ? std::to_string(count) : std::string());
}

void BattleZoneSpellBehaviour::SetSpell(const SpellModel& model) {
    // Stored first because Charges, used below, finds the record through _model.
    _model = model;
    const std::string icon = ICON_PREFIX + model.Kind;
    if (brindle::Image* image = Icon.Get()) image->SpriteKey = icon;
    if (brindle::Image* back = BackImage.Get()) {
        const auto type = static_cast<size_t>(model.Type);
        // A type beyond the end of the list leaves the previous sprite in place.
        if (type < BackSprites.size()) back->SpriteKey = BackSprites[type];
    }
    if (brindle::Image* cooldown = CooldownImage.Get()) {
        cooldown->SpriteKey = icon;
        const bool empty = Charges() <= 0;
        cooldown->SetEnabled(empty);
        cooldown->FillAmount = empty ? 1.0f : 0.0f;
    }
    showCount();
}

void BattleZoneSpellBehaviour::Show() { GetGameObject().SetActive(true); }

void BattleZoneSpellBehaviour::Close() {
    _cooldown.reset();
    _onCooldown = false;
    if (brindle::Image* cooldown = CooldownImage.Get()) cooldown->SetEnabled(false);
    if (brindle::Image* image = Icon.Get()) image->SpriteKey = EMPTY_ICON;
    _model.reset();
    _showTarget = false;
    _untargedCancel = false;
    if (brindle::Text* text = CountText.Get()) text->GetGameObject().SetActive(false);
    setHighlightAlpha(0.0f);
    if (brindle::Image* back = BackImage.Get()) back->SetEnabled(false);
    GetGameObject().SetActive(false);
}

void BattleZoneSpellBehaviour::SpellUsed() {
    _onCooldown = true;
    if (brindle::Image* cooldown = CooldownImage.Get()) {
        cooldown->SetEnabled(true);
        cooldown->FillAmount = 1.0f;
    }
    if (_model && _timeService) _cooldown.emplace(*_timeService, _model->UseCooldown);
    // The charge is taken before the event is sent and the text refreshed, so both give what is
    // left: from 3 charges the event says 2 and the text shows 2; from 1 the event says 0 and the
    // text is hidden.
    SpellPersistentModel* record = PersistentModel();
    if (record) record->Count -= 1;
    if (_analyticsAdapter && _model)
        _analyticsAdapter->AddEvent("Use spell", {{"Kind", _model->Kind}, {"ChargesLeft", record ? record->Count : 0}});
    showCount();
}

void BattleZoneSpellBehaviour::TacticalUse(bool queued) {
    brindle::Image* cooldown = CooldownImage.Get();
    if (!cooldown) return;
    // A button still cooling down, or without charges, keeps its grey.
    if (!queued && (_onCooldown || Charges() <= 0)) return;
    cooldown->SetEnabled(queued);
    cooldown->FillAmount = queued ? 1.0f : 0.0f;
}

void BattleZoneSpellBehaviour::SetTarget(bool shown) { _showTarget = shown; }

void BattleZoneSpellBehaviour::UntargetSpell(UntargetSpellAnimation animation) {
    switch (animation) {
        case UntargetSpellAnimation::Prepare:
            _showTarget = true;
            break;
        case UntargetSpellAnimation::Cancel:
            _showTarget = false;
            break;
        case UntargetSpellAnimation::Cast:
            // The highlight is not lowered at once: while it is shown, Update first lets it rise
            // to SHOWN_ALPHA, then clears both flags, and the fade begins on the call after that.
            _untargedCancel = true;
            break;
    }
}

float BattleZoneSpellBehaviour::HighlightAlpha() const {
    const brindle::Image* back = BackImage.Get();
    return back ? back->Tint.a : 0.0f;
}

void BattleZoneSpellBehaviour::setHighlightAlpha(float alpha) {
    if (brindle::Image* back = BackImage.Get()) back->Tint.a = alpha;
}

void BattleZoneSpellBehaviour::Update() {
    // With no charge left the timer is not updated and the cover stays full, as SpellUsed left it.
    if (_onCooldown && Charges() > 0 && _cooldown && _model) {
        if (_cooldown->Update()) {
            if (brindle::Image* cooldown = CooldownImage.Get()) cooldown->SetEnabled(false);
            _onCooldown = false;
            _cooldown.reset();
        } else if (brindle::Image* cooldown = CooldownImage.Get()) {
            // The check keeps a cooldown of zero seconds from dividing by zero.
            cooldown->FillAmount =
                _model->UseCooldown > 0.0f ? _cooldown->GetCurrentTime() / _model->UseCooldown : 0.0f;
        }
    }

    brindle::Image* back = BackImage.Get();
    if (!back) return;
    // Unscaled time, so the highlight keeps moving while game time is slowed or stopped.
    const float step = GetScene().GetTime().UnscaledDeltaTime() * SHOW_SPEED;
    const float alpha = back->Tint.a;
    if (_showTarget) {
        if (alpha < SHOWN_ALPHA) {
            back->SetEnabled(true);
            setHighlightAlpha(std::min(alpha + step, SHOWN_ALPHA));
        } else if (_untargedCancel) {
            _showTarget = false;
            _untargedCancel = false;
        }
    } else if (alpha > 0.0f) {
        // Kept unclamped for the test below: alpha 0.1 with a step of 0.15 gives -0.05, which is
        // stored as 0 and switches the image off.
        const float next = alpha - step;
        setHighlightAlpha(std::max(next, 0.0f));
        if (next <= 0.0f) back->SetEnabled(false);
    }
}

}  // namespace brindlemark
