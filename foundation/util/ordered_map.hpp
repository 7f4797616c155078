#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace brindlemark {

/// A map that keeps its keys in insertion order (prices, rewards, assignments: their order shows on screen and in
/// saved JSON). Lookups are linear, which suits the handful of entries these maps hold. Assigning to an existing
/// key keeps its place.
template <typename K, typename V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& item : items) Set(item.first, item.second);
    }

    /// A map of entries whose keys the caller knows to be distinct, in their order; for readers of large inputs,
    /// which would spend quadratic time inserting one by one.
    static OrderedMap FromUnique(std::vector<value_type> items) {
        OrderedMap map;
        map.entries = std::move(items);
        return map;
    }

    /// The value under key, inserted at the end with its default when missing.
    V& operator[](const K& key) {
        auto it = find(key);
        if (it != entries.end()) return it->second;
        entries.emplace_back(key, V{});
        return entries.back().second;
    }

    /// Sets the value under key: in place when present, at the end otherwise.
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }

    iterator find(const K& key) {
        return std::find_if(entries.begin(), entries.end(), [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(entries.begin(), entries.end(), [&](const value_type& e) { return e.first == key; });
    }
    bool contains(const K& key) const { return find(key) != entries.end(); }

    /// The value under key, or nullptr.
    const V* Get(const K& key) const {
        auto it = find(key);
        return it == entries.end() ? nullptr : &it->second;
    }

    /// Removes the key; returns whether it was there. The others keep their order.
    bool erase(const K& key) {
        auto it = find(key);
        if (it == entries.end()) return false;
        entries.erase(it);
        return true;
    }

    void clear() { entries.clear(); }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

    /// Equal when both hold the same keys with equal values in the same order.
    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> entries;
};

}  // namespace brindlemark
