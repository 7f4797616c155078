#pragma once

namespace brindlemark {

/// A town building that the tutorial highlights through TutorialStatusEvent(ShowTownButton) with its object's name,
/// and that reports its taps as TutorialButtonEvent(Sprite, that name).
class ITutorialTownButton {
public:
    virtual ~ITutorialTownButton() = default;
    /// Whether the tutorial waits for a tap on this building now.
    virtual bool WaitingClick() const = 0;
};

}  // namespace brindlemark
