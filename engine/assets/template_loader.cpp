/*
 * Turns template text into a prototype tree and passes all copying on to the cloner. Load fetches
 * the text and hands it to Parse, which builds the tree in a fresh scene that the finished
 * Template then owns. Faults in a template travel as ResourceError inside Parse and leave it as a
 * log line, an error text and nullptr.
 */
#include "engine/assets/template_loader.hpp"

#include "engine/assets/resource_error.hpp"
#include "engine/assets/template_reader.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/core/log.hpp"

#include <vector>

namespace brindle {

TemplateLoader::TemplateLoader(const TypeRegistry& typeRegistry, TextSource textSource, NameSource nameSource)
    : registry(typeRegistry), source(std::move(textSource)), names(std::move(nameSource)), cloner(typeRegistry) {}

std::shared_ptr<const Template> TemplateLoader::Load(std::string_view key, std::string* error) const {
    std::optional<std::string> text = source ? source(key) : std::nullopt;
    if (!text) {
        if (error) *error = std::string(key) + ": not found";
        return nullptr;
    }
    return Parse(names ? names(key) : std::string(key), *text, error);
}

std::shared_ptr<const Template> TemplateLoader::Parse(std::string_view name, std::string_view text,
                                                      std::string* error) const {
    try {
        const TemplateJson json = TextResources::ParseJson(text, name);
        // This scene runs no lifecycle calls and owns the tree being read, so when the reader
        // throws, unwinding destroys it with whatever was already created.
        auto holding = std::make_unique<Scene>(SceneSettings{.runsLifecycle = false});
        TemplateReader reader(registry, std::string(name), *holding);
        GameObject& root = reader.Read(json);
        // Moving the pointer leaves the Scene where it is, so root stays valid. The constructor is
        // private to this friend class, which rules out make_shared.
        return std::shared_ptr<const Template>(new Template(std::string(name), std::move(holding), root));
    } catch (const ResourceError& e) {
        Log::Error(std::string("Template ") + e.what());
        if (error) *error = e.what();
        return nullptr;
    }
}

GameObject* TemplateLoader::Instantiate(const Template& prototype, Scene& scene, GameObject* parent) const {
    return cloner.Clone(prototype.Root(), scene, parent);
}

GameObject* TemplateLoader::Clone(const GameObject& sourceObject, GameObject* parent) const {
    return cloner.Clone(sourceObject, sourceObject.GetScene(), parent);
}

GameObject* TemplateLoader::Clone(const GameObject& sourceObject, Scene& target, GameObject* parent) const {
    return cloner.Clone(sourceObject, target, parent);
}

}  // namespace brindle
