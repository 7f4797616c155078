/*
 * Gathers from the container what the object factories work with, and makes text resources or a
 * loader where none is bound. The order matters: the asset index is settled first, text resources
 * made here are built over it, and a loader made here reads through them. What the container
 * supplies is only borrowed.
 */
#include "foundation/factories/factory_services.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/assets/template_loader.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/services/i_camera_control.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace brindlemark {

FactoryServices FactoryServices::Resolve(brindle::Container& container) {
    FactoryServices services;
    services.Scene = &container.Resolve<brindle::Scene>();
    const brindle::TextResources* text = container.TryResolve<brindle::TextResources>();
    services.Assets = container.TryResolve<brindle::AssetIndex>();
    // Without a bound index, the bound text resources lend theirs; with neither, the index becomes
    // a required lookup.
    if (!services.Assets) services.Assets = text ? &text->Index() : &container.Resolve<brindle::AssetIndex>();
    if (!text) {
        services.ownText = std::make_shared<const brindle::TextResources>(*services.Assets);
        text = services.ownText.get();
    }
    if (auto* loader = container.TryResolve<brindle::TemplateLoader>()) {
        // The empty deleter leaves the loader to the container when the last shared pointer goes.
        services.Loader = std::shared_ptr<const brindle::TemplateLoader>(loader, [](const brindle::TemplateLoader*) {});
    } else {
        auto& registry = container.Resolve<brindle::TypeRegistry>();
        // The text source keeps text resources made here alive for as long as the loader lives.
        std::shared_ptr<const brindle::TextResources> keep = services.ownText;
        // When text comes from the container, keep is empty, so those text resources must outlive
        // the loader.
        services.Loader = std::make_shared<const brindle::TemplateLoader>(
            registry, [text, keep](std::string_view key) { return text->ReadText(key, {"json"}); },
            [text, keep](std::string_view key) { return text->FileName(key, {"json"}); });
    }
    services.Camera = container.TryResolve<ICameraControl>();
    return services;
}

}  // namespace brindlemark
