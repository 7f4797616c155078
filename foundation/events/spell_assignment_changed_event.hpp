#pragma once

namespace brindlemark {

/// A spell was put into or taken out of a spell slot.
class SpellAssignmentChangedEvent {};

}  // namespace brindlemark
