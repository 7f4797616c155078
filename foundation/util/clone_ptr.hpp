#pragma once

#include <memory>
#include <utility>

namespace brindlemark {

/// An owning pointer to a polymorphic record that copies deeply: copying calls the pointee's `Clone()`, so a copy of
/// a record that holds one shares nothing with its source. May be empty.
template <typename T>
class ClonePtr {
public:
    ClonePtr() = default;
    explicit ClonePtr(std::unique_ptr<T> value) : ptr(std::move(value)) {}
    template <typename U>
    ClonePtr(std::unique_ptr<U> value) : ptr(std::move(value)) {}

    ClonePtr(const ClonePtr& other) : ptr(other.ptr ? other.ptr->Clone() : nullptr) {}
    ClonePtr(ClonePtr&&) noexcept = default;
    ClonePtr& operator=(const ClonePtr& other) {
        if (this != &other) ptr = other.ptr ? other.ptr->Clone() : nullptr;
        return *this;
    }
    ClonePtr& operator=(ClonePtr&&) noexcept = default;

    T* get() const { return ptr.get(); }
    T* operator->() const { return ptr.get(); }
    T& operator*() const { return *ptr; }
    explicit operator bool() const { return ptr != nullptr; }

    /// Equal when both are empty or both hold equal records (`Equals`, which also compares the concrete class).
    friend bool operator==(const ClonePtr& a, const ClonePtr& b) {
        if (!a.ptr || !b.ptr) return !a.ptr && !b.ptr;
        return a.ptr->Equals(*b.ptr);
    }

private:
    std::unique_ptr<T> ptr;
};

}  // namespace brindlemark
