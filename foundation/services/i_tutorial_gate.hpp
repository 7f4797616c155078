#pragma once

#include <string>

namespace brindlemark {

/// The tutorial's gates as the layers below the tutorial ask them: what the player may do while a stage plays. The
/// tutorial service implements it and is registered with this interface; without a tutorial every gate is open
/// (callers that find no binding treat it so).
class ITutorialGate {
public:
    virtual ~ITutorialGate() = default;
    /// Whether the tactical pause may be used now.
    virtual bool CanUseTacticalPause() const = 0;
    /// Whether floors may attack enemies that are still walking in.
    virtual bool CanAttackEnemiesOnWay() const = 0;
    /// Whether hits may hurt defenders (always, outside the tutorial, hence the default).
    virtual bool CanDamageOnDefenders() const { return true; }
    /// While the tutorial shows and this holds, every hit kills an enemy.
    virtual bool CanUseOneShot() const = 0;
    /// Whether the sprite (scene object) highlighted under this name may be pressed.
    virtual bool CanPressSprite(const std::string& backlight) const = 0;
    /// Whether the button of this name may be pressed.
    virtual bool CanPressButton(const std::string& button) const = 0;
    /// Whether a tutorial stage is playing.
    virtual bool HasPlayingStage() const = 0;
    /// Whether the playing stage waits for a click on a sprite.
    virtual bool HasWaitSpriteClick() const = 0;
};

}  // namespace brindlemark
