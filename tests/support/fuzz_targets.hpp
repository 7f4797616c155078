#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brindle::testing {

/// The readers of outside input, each fed one input as the fuzzers and the regression tests of found inputs do.
/// A target must survive any bytes: faults are caught where the game catches them, anything else (a crash, a
/// sanitizer report, an escaping exception) is a finding. Logging to the console is switched off at the first run.
class FuzzTargets {
public:
    /// The targets by name: "text_resources", "model_json", "template", "animator_controller", "preferences",
    /// "backend_answer", "svg_size". The fuzzer of target X is "X_fuzzer".
    static const std::vector<std::string>& Names();

    /// Runs the named target on the input; false for an unknown name.
    static bool Run(std::string_view target, const std::uint8_t* data, std::size_t size);
};

}  // namespace brindle::testing
