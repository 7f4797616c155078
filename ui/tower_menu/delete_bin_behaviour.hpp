#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace brindle {
class Image;
}  // namespace brindle

namespace brindlemark {

/// The bin of the tower menu (tag "DeleteBin"): a card dropped on it leaves the tower. Its background shows during
/// a drag, its light while the card is over it.
class DeleteBinBehaviour : public brindle::Component {
public:
    brindle::Ref<brindle::Image> BackgroundImage;
    brindle::Ref<brindle::Image> LightImage;

    bool Light() const;
    void SetLight(bool state);
    bool Background() const;
    void SetBackground(bool state);

protected:
    void Awake() override;
};

}  // namespace brindlemark
