#pragma once

namespace brindle {
class TypeRegistry;
}

namespace brindlemark {

/// Registers the foundation's scene components with their template fields.
void registerFoundationTypes(brindle::TypeRegistry& registry);

}  // namespace brindlemark
