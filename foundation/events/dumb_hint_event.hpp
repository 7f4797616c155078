#pragma once

#include "foundation/events/e_hint_kind.hpp"

namespace brindlemark {

/// Show or dismiss an idle hint in battle.
class DumbHintEvent {
public:
    explicit DumbHintEvent(EHintKind kind) : Kind(kind) {}

    EHintKind Kind{};
};

}  // namespace brindlemark
