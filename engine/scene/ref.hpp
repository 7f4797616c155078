#pragma once

#include "engine/scene/object.hpp"

#include <cstddef>
#include <type_traits>

namespace brindle {

/// A weak handle to a scene object (a GameObject, a component, or an interface that a component implements).
/// It never keeps its target alive and never dangles: once the target is destroyed, `Get()` gives nullptr and the
/// handle tests false, also after the memory has been freed. Keep scene objects across frames only through Refs.
/// Main thread only.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null handle reads naturally as nullptr
    /// A handle to target (nullptr gives an empty handle). T must be an Object or a polymorphic type that the
    /// target's Object class implements.
    Ref(T* target) { reset(target); }   // NOLINT: implicit so that `Ref<Enemy> r = enemy;` works
    Ref(T& target) { reset(&target); }  // NOLINT

    Ref(const Ref& o) : block(o.block), ptr(o.ptr) {
        if (block) block->Acquire();
    }
    Ref(Ref&& o) noexcept : block(o.block), ptr(o.ptr) {
        o.block = nullptr;
        o.ptr = nullptr;
    }
    /// Converts a handle to a derived class into one to a base class.
    template <typename U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& o)
        : block(o.Block()), ptr(o.Block() ? static_cast<T*>(o.Unchecked()) : nullptr) {
        if (block) block->Acquire();
    }
    Ref& operator=(const Ref& o) {
        if (this != &o) {
            if (o.block) o.block->Acquire();
            release();
            block = o.block;
            ptr = o.ptr;
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            release();
            block = o.block;
            ptr = o.ptr;
            o.block = nullptr;
            o.ptr = nullptr;
        }
        return *this;
    }
    ~Ref() { release(); }

    /// The target, or nullptr when there is none or it has been destroyed.
    T* Get() const { return block && !block->destroyed ? ptr : nullptr; }
    /// True while the target exists and has not been destroyed.
    bool IsAlive() const { return block && !block->destroyed; }
    explicit operator bool() const { return IsAlive(); }
    /// The target; test the handle first (dereferencing an empty handle is a programming error).
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    /// Same target (two empty handles are equal; a destroyed target still compares by identity).
    template <typename U>
    bool operator==(const Ref<U>& o) const {
        return block == o.Block();
    }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

    /// Makes a handle from a scene object of unknown class; empty when it is not a T.
    static Ref FromObject(Object* object) {
        if (!object || object->IsDestroyed()) return Ref();
        return Ref(dynamic_cast<T*>(object));
    }

    /// The target as an Object, or nullptr when there is none or it has been destroyed.
    Object* GetObject() const { return IsAlive() ? block->object : nullptr; }
    /// For conversions and maps; not for reaching the target.
    HandleBlock* Block() const { return block; }
    T* Unchecked() const { return ptr; }

private:
    void reset(T* target) {
        release();
        if (!target) return;
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = target;
        } else {
            object = dynamic_cast<const Object*>(target);
        }
        if (!object) return;
        block = object->Handle();
        ptr = target;
        block->Acquire();
    }
    void release() {
        if (block) block->Release();
        block = nullptr;
        ptr = nullptr;
    }

    HandleBlock* block = nullptr;
    T* ptr = nullptr;
};

}  // namespace brindle
