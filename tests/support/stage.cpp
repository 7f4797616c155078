/*
 * Assembles the registry, asset readers, template loader and container around one scene. Both
 * constructors end in setUp, which registers types, opens the assets root and then binds the
 * shared objects for injection.
 */
#include "tests/support/stage.hpp"

#include "engine/render/render_types.hpp"
#include "engine/ui/ui_type_registration.hpp"
#include "foundation/foundation_types.hpp"

namespace brindlemark::testing {

Stage::Stage(std::vector<File> files, ExtraTypes extraTypes) {
    // The files are written before setUp builds the asset index on their folder.
    for (const auto& [relative, content] : files) dir.Write(relative, content);
    setUp(dir.Path(), extraTypes);
}

Stage::Stage(const std::filesystem::path& root, ExtraTypes extraTypes) { setUp(root, extraTypes); }

std::unique_ptr<Stage> Stage::WithGameAssets(ExtraTypes extraTypes) {
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<Stage>(
        new Stage(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets", std::move(extraTypes)));
}

void Stage::setUp(const std::filesystem::path& root, const ExtraTypes& extraTypes) {
    brindle::registerRenderTypes(Registry);
    brindle::registerEngineUiTypes(Registry);
    registerFoundationTypes(Registry);
    // Calling an empty std::function would throw, and the default is empty.
    if (extraTypes) extraTypes(Registry);
    assets = std::make_unique<brindle::AssetIndex>(root);
    text = std::make_unique<brindle::TextResources>(*assets);
    // The loader's function captures this, so although the loader is shared, it must not read
    // templates after the Stage is gone.
    loader = std::make_shared<brindle::TemplateLoader>(
        Registry, [this](std::string_view key) { return text->ReadText(key, {"json"}); });
    Container.BindInstance(Scene);
    Container.BindInstance(Events);
    Container.BindInstance(*assets);
    Container.BindInstance(*text);
    Container.BindInstance(Registry);
    Scene.SetComponentInjector([this](brindle::Component& c) { Container.InjectComponent(c); });
}

FactoryServices Stage::Services() {
    // The scene, assets and camera are plain pointers into this Stage, which must outlive whatever
    // uses them.
    FactoryServices services;
    services.Scene = &Scene;
    services.Assets = assets.get();
    services.Loader = loader;
    services.Camera = &Camera;
    return services;
}

}  // namespace brindlemark::testing
