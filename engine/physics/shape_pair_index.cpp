#include "engine/physics/shape_pair_index.hpp"

namespace brindle {
namespace {

uint64_t mix(uint64_t x) {
    // The finaliser of splitmix64: neighbouring addresses land far apart.
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

}  // namespace

size_t ShapePairIndex::home(const Shape* a, const Shape* b) const {
    const uint64_t h = mix(reinterpret_cast<uintptr_t>(a) * 31u + mix(reinterpret_cast<uintptr_t>(b)));
    return static_cast<size_t>(h) & (entries.size() - 1);
}

uint32_t ShapePairIndex::Find(const Shape* a, const Shape* b) const {
    if (count == 0) return NONE;
    const size_t mask = entries.size() - 1;
    for (size_t i = home(a, b);; i = (i + 1) & mask) {
        const Entry& e = entries[i];
        if (e.a == nullptr) return NONE;
        if (e.a == a && e.b == b) return e.value;
    }
}

void ShapePairIndex::Insert(const Shape* a, const Shape* b, uint32_t value) {
    if (2 * (count + 1) > entries.size()) grow();
    const size_t mask = entries.size() - 1;
    size_t i = home(a, b);
    while (entries[i].a != nullptr) i = (i + 1) & mask;
    entries[i] = {a, b, value};
    ++count;
}

void ShapePairIndex::Erase(const Shape* a, const Shape* b) {
    if (count == 0) return;
    const size_t mask = entries.size() - 1;
    size_t i = home(a, b);
    while (true) {
        if (entries[i].a == nullptr) return;
        if (entries[i].a == a && entries[i].b == b) break;
        i = (i + 1) & mask;
    }
    // Backward shift: later entries of the run move up into the hole when their home allows it, so that no search
    // stops early at the freed entry.
    size_t hole = i;
    for (size_t j = (hole + 1) & mask; entries[j].a != nullptr; j = (j + 1) & mask) {
        const size_t want = home(entries[j].a, entries[j].b);
        // The entry at j may fill the hole when its home is not within (hole, j] (cyclically).
        const bool homeInside = hole <= j ? (want > hole && want <= j) : (want > hole || want <= j);
        if (!homeInside) {
            entries[hole] = entries[j];
            hole = j;
        }
    }
    entries[hole] = {};
    --count;
}

void ShapePairIndex::grow() {
    std::vector<Entry> old;
    old.swap(entries);
    entries.assign(old.empty() ? 64 : old.size() * 2, Entry{});
    count = 0;
    for (const Entry& e : old)
        if (e.a != nullptr) Insert(e.a, e.b, e.value);
}

}  // namespace brindle
