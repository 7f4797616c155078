/*
 * Gives one scene object its movement, facing, fading and animation. The collider, sprite renderer
 * and animator are looked up together the first time one of them is needed, and the accessors then
 * hand out the stored handles. A battle view takes its speed from the CharacterBehaviour on the
 * same object, while a town view carries its own number. A missing component is tolerated: setters
 * do nothing, and getters return a neutral value such as 0, Left or an empty rectangle.
 */
#include "battle/ai/character_view.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/pathfinding/grid_dimensions.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/services/i_time_service.hpp"

#include <cmath>

namespace brindlemark {
namespace {

// TeleportToWaypoint scales columns and rows alike with this one size, so it treats cells as
// square.
constexpr float CELL = static_cast<float>(GridDimensions::X_SIZE);

template <class T>
T* findOn(const brindle::GameObject& object) {
    if (T* own = object.GetComponent<T>()) return own;
    return object.GetComponentInChildren<T>(true);
}

void lookUp(const brindle::GameObject& object, brindle::Ref<brindle::BoxCollider2D>& collider,
            brindle::Ref<brindle::SpriteRenderer>& renderer, brindle::Ref<brindle::Animator>& animator) {
    collider = findOn<brindle::BoxCollider2D>(object);
    renderer = findOn<brindle::SpriteRenderer>(object);
    animator = findOn<brindle::Animator>(object);
}

}  // namespace

// The behaviour is fetched inside the lambda, not in the constructor body. The lambda captures
// this, which ties it to this very instance.
CharacterView::CharacterView(const ITimeService& timeService)
    : _timeService(&timeService), _model([this]() -> const CharacterModel* {
          const CharacterBehaviour* character = GetGameObject().GetComponent<CharacterBehaviour>();
          return character ? character->ModelPtr() : nullptr;
      }) {}

// The null model is never read here, because speed() returns the fixed value first.
CharacterView::CharacterView(const ITimeService& timeService, float speed)
    : _timeService(&timeService),
      _model([]() -> const CharacterModel* { return nullptr; }),
      _speed(speed),
      _townCharacter(true) {}

// The handles are mutable so that const getters can trigger the lookup. _looked is set even when
// nothing was found, so a component added to the object after the first use stays unknown to this
// view.
brindle::Animator* CharacterView::animator() const {
    if (!_looked) {
        lookUp(GetGameObject(), _collider, _renderer, _animator);
        _looked = true;
    }
    return _animator.Get();
}

brindle::SpriteRenderer* CharacterView::renderer() const {
    // Called for its side effect: the shared lookup fills _renderer along with the animator.
    animator();
    return _renderer.Get();
}

brindle::BoxCollider2D* CharacterView::collider() const {
    animator();
    return _collider.Get();
}

// Without a model the speed is 0, so the figure stays where it is.
float CharacterView::speed() const {
    if (_townCharacter) return _speed;
    const CharacterModel* model = _model.Value();
    return model ? model->Speed : 0.0f;
}

brindle::Vector3 CharacterView::Position() const { return GetTransform().Position(); }

void CharacterView::StepToWaypoint(float x) {
    brindle::Vector3 position = GetTransform().Position();
    const float delta = x - position.x;
    const float sign = delta > 0.0f ? 1.0f : (delta < 0.0f ? -1.0f : 0.0f);
    // With speed 0.5 and a frame of 0.02 s the step is 0.5 * 0.02 * 100 = 1 world unit. It is not
    // cut to the distance left, so the caller has to judge arrival.
    const float step = sign * speed() * _timeService->DeltaTime() * SPEED_MULTIPLIER;
    position.x += step;
    GetTransform().SetPosition(position);
    SetDirection(step > 0.0f ? EDirection::Right : EDirection::Left);
}

void CharacterView::TeleportToWaypoint(const Waypoint& waypoint) {
    // Column 2, row 3 gives x = 2.5 cells and y = 3 cells.
    GetTransform().SetPosition({static_cast<float>(waypoint.Coordinates.X) * CELL + CELL / 2.0f,
                                static_cast<float>(waypoint.Coordinates.Y) * CELL, 0.0f});
}

brindle::Rect CharacterView::Bounds() const {
    if (const brindle::BoxCollider2D* box = collider()) return box->Bounds();
    // Without a collider the rectangle has no size, so the arrival test in PathWalker compares the
    // target with the bare position.
    const brindle::Vector3 position = Position();
    return brindle::Rect(position.x, position.y, 0.0f, 0.0f);
}

EDirection CharacterView::Direction() const {
    const brindle::SpriteRenderer* sprite = renderer();
    return sprite && sprite->FlipX() ? EDirection::Right : EDirection::Left;
}

void CharacterView::SetDirection(EDirection direction) {
    if (brindle::SpriteRenderer* sprite = renderer()) sprite->SetFlipX(direction == EDirection::Right);
}

void CharacterView::Flip() {
    if (brindle::SpriteRenderer* sprite = renderer()) sprite->SetFlipX(!sprite->FlipX());
}

void CharacterView::Destroy() { GetGameObject().Destroy(); }

void CharacterView::PlayAnimation(int state) {
    brindle::Animator* anim = animator();
    if (!anim) return;
    // Town walkers and weapon zone defenders skip the random start and only get the integer. For
    // the others, states 0, 1 and 8 jump into their loop, while a state such as 2 has no name here
    // and is left to the integer alone.
    if (!_townCharacter && !_weaponZoneDefender) {
        // Loops start at a random point so that a squad does not walk or breathe in step.
        const char* name = state == 0 ? "Idle" : state == 1 ? "Walk" : state == 8 ? "Ready" : nullptr;
        if (name) anim->Play(name, 0, brindle::Random::Shared().Range(0.0f, 1.0f));
    }
    anim->SetInteger("State", state);
}

float CharacterView::AnimationTime() const {
    const brindle::Animator* anim = animator();
    return anim ? anim->NormalisedTime(0) : 0.0f;
}

float CharacterView::BoxAnimationTime() const {
    const brindle::Animator* anim = animator();
    return anim ? anim->NormalisedTime(1) : 0.0f;
}

bool CharacterView::IsAnimationActive(std::string_view name) const {
    const brindle::Animator* anim = animator();
    return anim && anim->IsCurrentState(name, 0);
}

bool CharacterView::IsBoxAnimationActive(std::string_view name) const {
    const brindle::Animator* anim = animator();
    return anim && anim->IsCurrentState(name, 1);
}

void CharacterView::SetOpacity(float opacity) {
    brindle::SpriteRenderer* sprite = renderer();
    if (!sprite) return;
    // The colour is read back first so that only alpha changes and the tint survives.
    brindle::Color color = sprite->GetColor();
    color.a = opacity;
    sprite->SetColor(color);
}

void CharacterView::PlayBoxAnimation(bool withBox, int boxState) {
    if (brindle::Animator* anim = animator()) {
        anim->SetBool("WithBox", withBox);
        anim->SetInteger("HideState", boxState);
    }
}

void CharacterView::DropBox() { PlayBoxAnimation(false, 6); }

void CharacterView::ChangeAnimator(const std::string& controller) {
    if (brindle::Animator* anim = animator()) anim->SetController(controller);
}

void CharacterView::ChangeAnimationSpeed(float speed) {
    if (brindle::Animator* anim = animator()) anim->SetSpeed(speed);
}

void CharacterView::SetSpecial(int setup) {
    if (brindle::Animator* anim = animator()) anim->SetInteger("Special", setup);
}

// The child is searched for on each call, and a zero result cannot be told from a marker standing
// at the world origin.
brindle::Vector3 CharacterView::GetBulletMarker() const {
    if (const brindle::Transform* marker = GetTransform().Find("bulletMarker")) return marker->Position();
    return {};
}

bool CharacterView::IsDefender() const {
    if (_townCharacter) return false;
    const CharacterBehaviour* character = GetGameObject().GetComponent<CharacterBehaviour>();
    return character && character->IsDefender();
}

void CharacterView::SetSortingOrder(int order) {
    if (brindle::SpriteRenderer* sprite = renderer()) sprite->SetSortingOrder(order);
}

}  // namespace brindlemark
