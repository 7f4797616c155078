#include "engine/scene/object.hpp"

namespace brindle {

Object::Object() : block(new HandleBlock) {
    block->object = this;
    block->Acquire();
}

Object::~Object() {
    block->object = nullptr;
    block->destroyed = true;
    block->Release();
}

}  // namespace brindle
