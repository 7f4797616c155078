#pragma once

#include <cstdint>

namespace brindle {

class Object;

/// The shared record behind every Ref to one scene object. It outlives the object: the object clears `object`
/// when its memory is freed and `destroyed` as soon as it is destroyed, so a handle never reaches freed memory.
/// Counted without atomics: scene objects live on the main thread only.
struct HandleBlock {
    Object* object = nullptr;
    uint32_t refs = 0;
    bool destroyed = false;

    void Acquire() { ++refs; }
    void Release() {
        if (--refs == 0) delete this;
    }
};

/// Base of everything that lives in a scene and can be destroyed: GameObject and Component.
/// Not copyable; its address is stable for its whole life.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// True from the moment the object was destroyed (its memory is freed at the end of the frame).
    bool IsDestroyed() const { return block->destroyed; }

    /// The handle record, for Ref.
    HandleBlock* Handle() const { return block; }

protected:
    Object();
    /// Marks the object destroyed; every Ref to it reads as empty from now on.
    void MarkDestroyed() { block->destroyed = true; }
    /// Starts a new generation: every Ref taken before reads as empty (as if the object had been destroyed), Refs
    /// taken from now on reach it. For objects handed out again by a pool.
    void RenewHandle();

private:
    HandleBlock* block;
};

}  // namespace brindle
