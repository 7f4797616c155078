#pragma once

namespace brindlemark {

/// The player's spell records (charges) were replaced from the backend.
class SpellsPersistentsUpdatedEvent {};

}  // namespace brindlemark
