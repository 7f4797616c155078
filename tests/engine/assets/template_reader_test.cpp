/*
 * Feeds the template reader two chains of nested objects, one exactly at the depth limit and one
 * far past it, and checks that the first is read and the second ends in a ResourceError that says
 * where.
 */
#include "engine/assets/template_reader.hpp"

#include "engine/assets/resource_error.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

#include <string>

namespace brindle {
namespace {

// A chain of single children `depth` objects deep, built without recursion.
TemplateJson chain(int depth) {
    TemplateJson root = TemplateJson::object();
    TemplateJson* at = &root;
    for (int i = 1; i < depth; ++i) {
        (*at)["children"] = TemplateJson::array({TemplateJson::object()});
        // The pointer stays valid because later steps only add below the newest object. The root
        // counts as a level: chain(3) is the root and two nested children.
        at = &(*at)["children"][0];
    }
    return root;
}

TEST(TemplateReaderTest, RefusesAChainOfObjectsPastTheDepthLimit) {
    TypeRegistry registry;
    Scene holding(SceneSettings{.runsLifecycle = false});
    TemplateReader reader(registry, "Prefabs/Deep", holding);
    EXPECT_EQ(reader.Read(chain(TemplateReader::MAX_DEPTH)).Name(), "GameObject");
    try {
        reader.Read(chain(10000));
        FAIL() << "no error";
    } catch (const ResourceError& error) {
        EXPECT_EQ(error.Resource(), "Prefabs/Deep");
        EXPECT_EQ(error.Detail(), "objects nested deeper than 128 levels");
        EXPECT_TRUE(error.Where().starts_with("/children/0/children/0/"));
    }
}

}  // namespace
}  // namespace brindle
