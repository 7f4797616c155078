#pragma once

#include "battle/ai/i_character_view.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/util/lazy.hpp"

namespace brindle {
class Animator;
class BoxCollider2D;
class SpriteRenderer;
}  // namespace brindle

namespace brindlemark {

class ITimeService;
struct CharacterModel;

/// The only code that touches a character's sprite, collider, animator and position. Added in code to the
/// character's object (never from templates); it takes the object's own box collider, sprite renderer and animator
/// (the first in its children when the object has none) when first needed. A battle character's view reads its
/// speed and kind from the object's CharacterBehaviour; a town walker's view has a fixed speed.
class CharacterView final : public brindle::Component, public ICharacterView {
public:
    /// Speed is in hundreds of world units per second, as the balance writes it.
    static constexpr float SPEED_MULTIPLIER = 100.0f;

    /// A battle character; timeService must outlive the view.
    explicit CharacterView(const ITimeService& timeService);
    /// A town walker (or a tower weapon figure) walking at a fixed speed.
    CharacterView(const ITimeService& timeService, float speed);

    brindle::Vector3 Position() const override;
    void StepToWaypoint(float x) override;
    void TeleportToWaypoint(const Waypoint& waypoint) override;
    brindle::Rect Bounds() const override;
    EDirection Direction() const override;
    void SetDirection(EDirection direction) override;
    void Destroy() override;
    void PlayAnimation(int state) override;
    float AnimationTime() const override;
    void Flip() override;
    void SetOpacity(float opacity) override;
    void PlayBoxAnimation(bool withBox, int boxState) override;
    float BoxAnimationTime() const override;
    bool IsAnimationActive(std::string_view name) const override;
    bool IsBoxAnimationActive(std::string_view name) const override;
    void ChangeAnimator(const std::string& controller) override;
    brindle::Vector3 GetBulletMarker() const override;
    void DropBox() override;
    void ChangeAnimationSpeed(float speed) override;
    void SetSpecial(int setup) override;
    void WeaponZoneDefender() override { _weaponZoneDefender = true; }
    bool IsDefender() const override;
    void ChangeTargetByAttacks() override { _needChangeTargetByAttacks = true; }
    bool CanChangeTargetByAttacks() const override { return _needChangeTargetByAttacks; }

    /// Sorting order of the sprite (walkers are drawn in front of those who stand).
    void SetSortingOrder(int order);
    /// True for a town walker's view.
    bool IsTownCharacter() const { return _townCharacter; }

private:
    brindle::Animator* animator() const;
    brindle::SpriteRenderer* renderer() const;
    brindle::BoxCollider2D* collider() const;
    float speed() const;

    const ITimeService* _timeService;
    mutable brindle::Ref<brindle::BoxCollider2D> _collider;
    mutable brindle::Ref<brindle::SpriteRenderer> _renderer;
    mutable brindle::Ref<brindle::Animator> _animator;
    mutable bool _looked = false;
    mutable Lazy<const CharacterModel*> _model;
    float _speed = 0.0f;
    bool _townCharacter = false;
    bool _needChangeTargetByAttacks = false;
    bool _weaponZoneDefender = false;
};

}  // namespace brindlemark
