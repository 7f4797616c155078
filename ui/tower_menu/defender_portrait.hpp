#pragma once

#include <memory>
#include <string>

namespace brindle {
class Sprite;
}

namespace brindlemark {

class UiFactory;

/// The portrait of a defender kind in the info and upgrade windows: a point-filtered copy of the image of its
/// figure template "TowerMenu\Defenders\<kind>".
class DefenderPortrait {
public:
    static constexpr const char* FIGURES_FOLDER = "TowerMenu\\Defenders\\";

    /// Makes the figure with the factory, copies the block of texels under its image's sprite into a new
    /// texture with point filtering and destroys the figure again. None when the figure template is missing or
    /// has no image with a sprite.
    static std::shared_ptr<brindle::Sprite> Make(UiFactory& factory, const std::string& kind);
};

}  // namespace brindlemark
