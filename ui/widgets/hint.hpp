#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace brindle {
class Animator;
}  // namespace brindle

namespace brindlemark {

/// A short explanation that plays once: hidden at its first frame, shown by Play, and hidden again once its
/// animation (layer 0 of the object's animator) has played to its end. Hiding its parent hides it for good.
class Hint : public brindle::Component {
public:
    /// Shows the hint; its animation starts from the beginning.
    void Play();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    brindle::Ref<brindle::Animator> _animator;
};

}  // namespace brindlemark
