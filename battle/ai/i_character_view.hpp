#pragma once

#include "battle/ai/e_direction.hpp"
#include "battle/pathfinding/waypoint.hpp"
#include "engine/core/rect.hpp"
#include "engine/core/vector3.hpp"

#include <string>
#include <string_view>

namespace brindlemark {

/// The view of one character's scene object: everything that moves or animates a battle character or a town walker
/// goes through it. Positions in world units; animation times are normalised (0 at a clip's start, 1 at its end).
class ICharacterView {
public:
    virtual ~ICharacterView() = default;

    /// World position of the object.
    virtual brindle::Vector3 Position() const = 0;
    /// One step of this frame along x towards x; turns the figure the way it walks.
    virtual void StepToWaypoint(float x) = 0;
    /// Puts the object in the middle of the cell's width, on the cell's row, at depth 0.
    virtual void TeleportToWaypoint(const Waypoint& waypoint) = 0;
    /// The collider's world bounds.
    virtual brindle::Rect Bounds() const = 0;
    virtual EDirection Direction() const = 0;
    virtual void SetDirection(EDirection direction) = 0;
    /// Destroys the character's scene object at once.
    virtual void Destroy() = 0;
    /// Sets the animator's "State" to state (restarting idle, walk and ready loops at a random point).
    virtual void PlayAnimation(int state) = 0;
    /// Normalised time of the current animation of layer 0.
    virtual float AnimationTime() const = 0;
    /// Toggles the mirroring.
    virtual void Flip() = 0;
    /// Alpha of the sprite colour, 0 to 1.
    virtual void SetOpacity(float opacity) = 0;
    /// Sets the box layer's "WithBox" and "HideState".
    virtual void PlayBoxAnimation(bool withBox, int boxState) = 0;
    /// Normalised time of the current animation of layer 1.
    virtual float BoxAnimationTime() const = 0;
    /// True when the current animation of layer 0 (respectively 1) has that name.
    virtual bool IsAnimationActive(std::string_view name) const = 0;
    virtual bool IsBoxAnimationActive(std::string_view name) const = 0;
    /// Replaces the animator controller (by resource name).
    virtual void ChangeAnimator(const std::string& controller) = 0;
    /// World position where shots leave the figure (its "bulletMarker" child), or the zero vector without one.
    virtual brindle::Vector3 GetBulletMarker() const = 0;
    /// Drops a carried box ("HideState" 6, "WithBox" false).
    virtual void DropBox() = 0;
    /// Animator playback speed.
    virtual void ChangeAnimationSpeed(float speed) = 0;
    /// Sets the animator's integer "Special" (town walkers).
    virtual void SetSpecial(int setup) = 0;
    /// Marks the view as a defender on a mortar or ballista floor (no random restart of its loops).
    virtual void WeaponZoneDefender() = 0;
    /// True when the view's character has a defender's model.
    virtual bool IsDefender() const = 0;
    /// Sets, respectively reads, the flag that the attack state raises once enough attacks were made.
    virtual void ChangeTargetByAttacks() = 0;
    virtual bool CanChangeTargetByAttacks() const = 0;
};

}  // namespace brindlemark
