#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace brindlemark {

/// A value built on first use by a callback. A result that is none (a null pointer or handle, an empty optional)
/// is not kept: the next use calls the callback again. T must be default-constructible.
template <class T>
class Lazy {
public:
    explicit Lazy(std::function<T()> aquireCallback) : _aquireCallback(std::move(aquireCallback)) {}

    /// The kept value, building it first when there is none yet.
    T& Value() {
        if (!_kept) {
            _value = _aquireCallback();
            _kept = !isNone(_value);
        }
        return _value;
    }

private:
    static bool isNone(const T& value) {
        if constexpr (requires { value == nullptr; })
            return value == nullptr;
        else if constexpr (requires { value.has_value(); })
            return !value.has_value();
        else
            return false;
    }

    std::function<T()> _aquireCallback;
    T _value{};
    bool _kept = false;
};

}  // namespace brindlemark
