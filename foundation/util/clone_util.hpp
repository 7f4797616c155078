#pragma once

#include <type_traits>

namespace brindlemark {

/// Deep copies of records.
class CloneUtil {
public:
    /// A copy of a record with nothing shared with the source. The game's records hold their members, nested
    /// records and lists by value, so a copy is a deep copy; records that share state through pointers are
    /// refused at compile time by giving them no copy constructor.
    template <class T>
    static T DeepClone(const T& obj) {
        static_assert(std::is_copy_constructible_v<T>, "DeepClone needs a copyable record");
        return T(obj);
    }
};

}  // namespace brindlemark
