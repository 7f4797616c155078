/*
 * Each object holds one counted reference to its own handle record, so the record lasts until the
 * object and the last Ref let go.
 */
#include "engine/scene/object.hpp"

namespace brindle {

Object::Object() : block(new HandleBlock) {
    block->object = this;
    block->Acquire();
}

void Object::RenewHandle() {
    HandleBlock* old = block;
    block = new HandleBlock;
    block->object = this;
    block->destroyed = old->destroyed;
    block->Acquire();
    old->object = nullptr;
    old->destroyed = true;
    old->Release();
}

Object::~Object() {
    block->object = nullptr;
    block->destroyed = true;
    block->Release();
}

}  // namespace brindle
