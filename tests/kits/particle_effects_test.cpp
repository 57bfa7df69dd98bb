#include <gtest/gtest.h>

#include "kits/particle_effects/meteor_swarm.h"
#include "kit_test_support.h"

namespace kits::testing {
namespace {

// The swarm copied from a template keeps the template's source, and removes itself once its
// lifetime has passed, counted from when it came up; a negative lifetime keeps it.
TEST_F(KitTest, AMeteorSwarmKeepsItsSourceAndGoesAfterItsLifetime) {
    sw::GameObject* holder = object("Prefabs");
    holder->setActive(false);
    sw::GameObject* source = object("Sky", {0, 50, 0});
    auto* swarmTemplate = object("Swarm", {}, "", &holder->transform())->addComponent<MeteorSwarm>();
    swarmTemplate->source = &source->transform();
    swarmTemplate->lifetime = 2.0f;

    runSeconds(1.0);
    sw::Handle<sw::GameObject> swarm = sw::GameObject::instantiate(swarmTemplate->gameObject());
    const auto* copy = swarm.get()->getComponent<MeteorSwarm>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->source.get(), &source->transform());
    runSeconds(1.9);
    EXPECT_TRUE(swarm);
    runSeconds(0.2);
    EXPECT_FALSE(swarm);
    EXPECT_TRUE(swarmTemplate->gameObject().activeSelf()) << "the template never comes up, so it stays";

    swarmTemplate->lifetime = -1.0f;
    sw::Handle<sw::GameObject> kept = sw::GameObject::instantiate(swarmTemplate->gameObject());
    runSeconds(30.0);
    EXPECT_TRUE(kept);
}

} // namespace
} // namespace kits::testing
