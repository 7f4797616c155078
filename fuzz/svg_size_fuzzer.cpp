// libFuzzer entry: the size check of SVG sprites.
#include "tests/support/fuzz_targets.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brindle::testing::FuzzTargets::Run("svg_size", data, size);
    return 0;
}
