/*
 * Holds the process-wide generator, created on first use with seed 1.
 */
#include "engine/core/random.hpp"

namespace brindle {

Random& Random::Shared() {
    static Random shared(1);
    return shared;
}

}  // namespace brindle
