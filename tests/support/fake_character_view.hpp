/*
 * Replaces a character's on-screen figure with plain fields, so movement and animation logic can
 * be tested without a scene. Steps and teleports change the position, from which the bounds
 * follow, while requested animation states and opacity are kept for the test to inspect. The
 * remaining calls do nothing or give fixed answers.
 */
#pragma once

#include "battle/ai/i_character_view.hpp"
#include "foundation/services/i_time_service.hpp"

#include <string>
#include <vector>

namespace brindlemark {

/// A figure 20 units wide standing on its position, walking 100 units per second.
class FakeCharacterView : public ICharacterView {
public:
    // The clock is borrowed and must outlive the view; without one, steps cover no distance.
    explicit FakeCharacterView(const ITimeService* time = nullptr) : time(time) {}
    brindle::Vector3 Position() const override { return position; }
    void StepToWaypoint(float x) override {
        // At a frame of 0.02 s a step is 2 units towards x, whatever distance is left; standing
        // exactly on x gives no movement.
        const float sign = x > position.x ? 1.0f : (x < position.x ? -1.0f : 0.0f);
        position.x += sign * 100.0f * (time ? time->DeltaTime() : 0.0f);
    }
    void TeleportToWaypoint(const Waypoint& wp) override {
        // Cells are 52 units square and the figure stands at the bottom centre of one: cell (3, 1)
        // puts it at x 3 * 52 + 26 = 182 and y 52.
        position = {static_cast<float>(wp.Coordinates.X) * 52.0f + 26.0f, static_cast<float>(wp.Coordinates.Y) * 52.0f,
                    0.0f};
        teleported = true;
    }
    brindle::Rect Bounds() const override { return brindle::Rect(position.x - 10.0f, position.y, 20.0f, 40.0f); }
    EDirection Direction() const override { return EDirection::Left; }
    void SetDirection(EDirection) override {}
    void Destroy() override {}
    // States are kept in the order requested, repeats included.
    void PlayAnimation(int state) override { animations.push_back(state); }
    float AnimationTime() const override { return 0.0f; }
    void Flip() override {}
    void SetOpacity(float value) override { opacity = value; }
    void PlayBoxAnimation(bool, int) override {}
    float BoxAnimationTime() const override { return 0.0f; }
    bool IsAnimationActive(std::string_view) const override { return false; }
    bool IsBoxAnimationActive(std::string_view) const override { return false; }
    void ChangeAnimator(const std::string&) override {}
    brindle::Vector3 GetBulletMarker() const override { return {}; }
    void DropBox() override {}
    void ChangeAnimationSpeed(float) override {}
    void SetSpecial(int) override {}
    void WeaponZoneDefender() override {}
    bool IsDefender() const override { return false; }
    void ChangeTargetByAttacks() override {}
    bool CanChangeTargetByAttacks() const override { return false; }

    const ITimeService* time;
    brindle::Vector3 position{};
    float opacity = 1.0f;
    bool teleported = false;
    std::vector<int> animations;
};

}  // namespace brindlemark
