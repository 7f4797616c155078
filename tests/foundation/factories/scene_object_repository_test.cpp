#include "foundation/factories/scene_object_repository.hpp"

#include "engine/scene/scene.hpp"
#include "foundation/factories/factory_description.hpp"
#include "foundation/factories/i_factory.hpp"
#include "foundation/factories/i_factory_description_builder.hpp"

#include <gtest/gtest.h>

#include <string>

namespace brindlemark {
namespace {

class NamedFactory : public IFactory {
public:
    explicit NamedFactory(brindle::Scene& scene) : scene(scene) {}
    brindle::GameObject* Create(const FactoryDescription& description) override {
        // An empty kind is how the tests ask for a creation that fails.
        if (description.Kind.empty()) return nullptr;
        return &scene.CreateGameObject(description.Kind);
    }
    brindle::Scene& scene;
};

class KindBuilder : public IFactoryDescriptionBuilder {
public:
    explicit KindBuilder(std::string kind) : kind(std::move(kind)) {}
    FactoryDescription Build() const override {
        FactoryDescription description;
        description.Kind = kind;
        return description;
    }
    std::string kind;
};

TEST(SceneObjectRepositoryTest, OneObjectPerModelByIdentity) {
    brindle::Scene scene;
    NamedFactory factory(scene);
    SceneObjectRepository repository(factory);
    const std::string a = "same";
    const std::string b = "same";  // equal value, another model

    brindle::GameObject* first = repository.Create(&a, KindBuilder("A1"));
    brindle::GameObject* other = repository.Create(&b, KindBuilder("B"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(repository.Get(&a), first);
    EXPECT_EQ(repository.Get(&b), other);

    brindle::GameObject* second = repository.Create(&a, KindBuilder("A2"));
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_EQ(repository.Get(&a), second);
    // The replacement takes its predecessor's place, so second is listed before other although it
    // was created later.
    EXPECT_EQ(repository.GetAll(), (std::vector<brindle::GameObject*>{second, other}));

    // A model whose creation gave none stays mapped to none.
    EXPECT_EQ(repository.Create(&b, KindBuilder("")), nullptr);
    // The old object goes even though its replacement could not be made.
    EXPECT_TRUE(other->IsDestroyed());
    EXPECT_EQ(repository.Get(&b), nullptr);
    EXPECT_EQ(repository.SceneObjects(), (std::vector<brindle::GameObject*>{second}));
}

TEST(SceneObjectRepositoryTest, DetachKeepsRemoveAndRemoveAllDestroy) {
    brindle::Scene scene;
    NamedFactory factory(scene);
    SceneObjectRepository repository(factory);
    // The addresses of these constants are the keys, so they must outlive their mappings.
    const int m1 = 1, m2 = 2, m3 = 3;
    brindle::GameObject* o1 = repository.Create(&m1, KindBuilder("1"));
    brindle::GameObject* o2 = repository.Create(&m2, KindBuilder("2"));
    brindle::GameObject* o3 = repository.Create(&m3, KindBuilder("3"));

    repository.Detach(o1);
    EXPECT_FALSE(o1->IsDestroyed());
    EXPECT_EQ(repository.Get(&m1), nullptr);
    repository.Detach(o1);  // nothing left to forget

    repository.Remove(&m2);
    EXPECT_TRUE(o2->IsDestroyed());
    EXPECT_EQ(repository.Get(&m2), nullptr);
    // Removing a model that is no longer mapped has no effect.
    repository.Remove(&m2);

    const int m4 = 4;
    repository.Create(&m4, KindBuilder("4"))->Destroy();  // destroyed elsewhere: not listed, no trouble
    // Only o3 is left to destroy: o1 was detached, o2 removed, and the fourth object destroyed by
    // hand.
    repository.RemoveAll();
    EXPECT_TRUE(o3->IsDestroyed());
    EXPECT_TRUE(repository.GetAll().empty());
}

}  // namespace
}  // namespace brindlemark
