#pragma once

#include "engine/assets/asset_index.hpp"
#include "engine/assets/template_loader.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/factories/factory_services.hpp"
#include "foundation/services/null_camera_control.hpp"
#include "tests/support/temp_dir.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace brindlemark::testing {

/// A scene with the game's component types, assets and a container that injects copies: what the factories,
/// pools and the screen stack need, without a window.
class Stage {
public:
    using File = std::pair<std::string_view, std::string_view>;
    using ExtraTypes = std::function<void(brindle::TypeRegistry&)>;

    /// Assets made of the given files (relative path, text) in a temporary folder.
    explicit Stage(std::vector<File> files, ExtraTypes extraTypes = {});
    /// The game's own assets folder.
    static std::unique_ptr<Stage> WithGameAssets(ExtraTypes extraTypes = {});

    FactoryServices Services();

    brindle::TypeRegistry Registry;
    brindle::Scene Scene;
    EventService Events;
    NullCameraControl Camera;
    brindle::Container Container;

    const brindle::AssetIndex& Assets() const { return *assets; }
    const brindle::TemplateLoader& Loader() const { return *loader; }

private:
    Stage(const std::filesystem::path& root, ExtraTypes extraTypes);
    void setUp(const std::filesystem::path& root, const ExtraTypes& extraTypes);

    brindle::testing::TempDir dir;
    std::unique_ptr<brindle::AssetIndex> assets;
    std::unique_ptr<brindle::TextResources> text;
    std::shared_ptr<brindle::TemplateLoader> loader;
};

}  // namespace brindlemark::testing
