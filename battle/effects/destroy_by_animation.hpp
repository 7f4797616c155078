#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace brindle {
class Animator;
}

namespace brindlemark {

/// Ends an effect once the current state of its animator (layer 0) has played to its end: a pooled effect goes
/// back to its pool, any other is destroyed. Template field "Animator" (defaults to the object's own animator).
class DestroyByAnimation : public brindle::Component {
public:
    brindle::Ref<brindle::Animator> _animator;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace brindlemark
