#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

#include <string>

namespace brindle {
class Image;
}  // namespace brindle

namespace brindlemark {

/// Switches a health bar's fill between a part-filled sprite (value below the maximum) and a full one, whenever
/// the value of the object's own slider changes.
class HealthBarBehaviour : public brindle::Component {
public:
    brindle::Ref<brindle::Image> FillImage;
    /// Sprite resource keys.
    std::string PartFillSprite;
    std::string FullFillSprite;

protected:
    void Update() override;

private:
    float _lastValue = 0;
};

}  // namespace brindlemark
