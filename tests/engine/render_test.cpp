/*
 * Checks camera projection, the choice of main camera, renderer flags and materials, and particle
 * life through game objects built inside a live runtime. Tests create an object, add components to
 * it, change its flags or data, and compare what the component reports with values worked out by
 * hand. Screen results assume the runtime's fixed resolution. Particle results come from asking
 * for a moment on the runtime's clock, so frames are run only where a stop or a replay has to
 * happen later than the start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/runtime.h"
#include "engine/time.h"

namespace sw {
namespace {

// The runtime's screen is 1920 x 1080.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setEcho(false); }
    // Every call adds another camera object to the scene; earlier ones stay, which matters to
    // tests that call it in a loop or ask for the main camera.
    Camera* camera(Vec3 position = {}, Vec3 euler = {}) {
        GameObject* o = GameObject::create("Camera");
        o->transform().setPosition(position);
        o->transform().setEulerAngles(euler);
        return o->addComponent<Camera>();
    }
    // gtest builds a new fixture for each test, so this exists before SetUp and no test sees
    // another's objects.
    Runtime runtime;
};

enum class Side { centre, less, more };

// One world point seen from one camera pose. The sides are relative to the screen centre, with y
// growing upwards, and depth is the signed distance along the view direction.
struct ProjectionCase {
    const char* what;
    Vec3 cameraPosition;
    Vec3 cameraEuler;
    Vec3 world;
    Side x, y;
    float depth;
};

// Centre demands a match within a thousandth of a pixel. The other sides need more than a whole
// pixel, so around 960 "less" passes only below 959 and rounding noise cannot pass for a
// direction.
void expectSide(float value, float centre, Side side) {
    switch (side) {
    case Side::centre: EXPECT_NEAR(value, centre, 1e-3f); break;
    case Side::less: EXPECT_LT(value, centre - 1.0f); break;
    case Side::more: EXPECT_GT(value, centre + 1.0f); break;
    }
}

TEST_F(RenderTest, WorldToScreenPointSides) {
    // Only the relative position matters: the moved camera at z -3 sees a point at z 7, ten units
    // ahead. The point behind still lands on the centre, so the sign of the depth is what tells it
    // from one in front.
    const ProjectionCase cases[] = {
        {"ahead", {}, {}, {0, 0, 10}, Side::centre, Side::centre, 10},
        {"left", {}, {}, {-2, 0, 10}, Side::less, Side::centre, 10},
        {"right", {}, {}, {2, 0, 10}, Side::more, Side::centre, 10},
        {"up", {}, {}, {0, 2, 10}, Side::centre, Side::more, 10},
        {"down", {}, {}, {0, -2, 10}, Side::centre, Side::less, 10},
        {"moved camera", {5, 1, -3}, {}, {5, 1, 7}, Side::centre, Side::centre, 10},
        // Yawed 90 degrees the camera looks along +X; its right is -Z.
        {"yawed ahead", {}, {0, 90, 0}, {10, 0, 0}, Side::centre, Side::centre, 10},
        {"yawed right", {}, {0, 90, 0}, {10, 0, -2}, Side::more, Side::centre, 10},
        // Pitched down 90 degrees the camera looks along -Y.
        {"pitched ahead", {}, {90, 0, 0}, {0, -4, 0}, Side::centre, Side::centre, 4},
        {"behind", {}, {}, {0, 0, -5}, Side::centre, Side::centre, -5},
    };
    for (const ProjectionCase& c : cases) {
        // Names the case in failures reported from expectSide, whose own lines are the same for
        // all cases.
        SCOPED_TRACE(c.what);
        Camera* cam = camera(c.cameraPosition, c.cameraEuler);
        const Vec3 p = cam->worldToScreenPoint(c.world);
        expectSide(p.x, 960.0f, c.x);
        expectSide(p.y, 540.0f, c.y);
        EXPECT_NEAR(p.z, c.depth, 1e-4f);
    }
}

TEST_F(RenderTest, TheFieldOfViewEdgesMeetTheScreenEdges) {
    Camera* cam = camera();
    const float half = std::tan(30.0f * mathf::deg2rad); // fieldOfView 60, vertical
    const float aspect = 1920.0f / 1080.0f;
    // The tangent of 30 degrees is about 0.577, so at depth 10 the view reaches 5.77 units up and,
    // times the aspect, 10.26 units sideways. Those distances must land exactly on the screen's
    // edges.
    const Vec3 top = cam->worldToScreenPoint({0, half * 10, 10});
    EXPECT_NEAR(top.y, 1080.0f, 0.01f);
    const Vec3 corner = cam->worldToScreenPoint({-half * aspect * 10, -half * 10, 10});
    EXPECT_NEAR(corner.x, 0.0f, 0.01f);
    EXPECT_NEAR(corner.y, 0.0f, 0.01f);
    EXPECT_EQ(Camera::screenWidth(), 1920);
    EXPECT_EQ(Camera::screenHeight(), 1080);
}

TEST_F(RenderTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Created first and left enabled throughout, so it would win if the tag were not required.
    Camera* untagged = camera();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = camera();
    first->gameObject().setTag("MainCamera");
    Camera* second = camera();
    second->gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    // The two ways out are tested apart: disabling the component here, deactivating its whole
    // object below.
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    (void)untagged;
}

TEST_F(RenderTest, RenderersKeepTheirEnabledFlagAndMaterials) {
    GameObject* o = GameObject::create("Robot");
    auto* mesh = o->addComponent<MeshRenderer>();
    auto* skin = GameObject::create("Body", &o->transform())->addComponent<SkinnedMeshRenderer>();
    // Both kinds go through the base class, so they must share one meaning of enabled and visible.
    for (Renderer* r : {static_cast<Renderer*>(mesh), static_cast<Renderer*>(skin)}) {
        EXPECT_TRUE(r->enabled());
        EXPECT_TRUE(r->isVisible());
        r->setEnabled(false);
        EXPECT_FALSE(r->enabled());
        EXPECT_FALSE(r->isVisible());
        r->setEnabled(true);
    }
    // Deactivating the parent hides the child's renderer but leaves the child's own flag set, so
    // it shows again once the parent is active.
    o->setActive(false);
    EXPECT_TRUE(skin->enabled());
    EXPECT_FALSE(skin->isVisible());
    o->setActive(true);
    // The search starts with the object itself, so its own mesh is found before the child's skin.
    EXPECT_EQ(o->getComponentInChildren<Renderer>(), mesh);
    EXPECT_EQ(skin->gameObject().getComponent<Renderer>(), skin);

    auto paint = std::make_shared<Material>("paint");
    auto glass = std::make_shared<Material>("glass");
    EXPECT_EQ(mesh->sharedMaterial(), nullptr);
    mesh->materials = {glass, paint};
    EXPECT_EQ(mesh->sharedMaterial(), glass);
    // Replaces the first entry of the list, which was glass until now.
    mesh->setSharedMaterial(paint);
    EXPECT_EQ(mesh->sharedMaterial(), paint);
    EXPECT_EQ(mesh->sharedMaterials().front(), paint);
    skin->material = glass;
    EXPECT_EQ(skin->sharedMaterials().size(), 1u);

    // A surface that scrolls its texture takes a copy of its material: the copy starts where the
    // shared one is, offset included, and moves alone.
    glass->mainTextureOffset = {0.25f, 0.5f};
    auto own = std::make_shared<Material>(*glass);
    own->mainTextureOffset.x += 0.5f;
    EXPECT_EQ(own->name(), "glass");
    // These fractions are exact in binary floating point, so plain equality holds: 0.25 + 0.5 is
    // 0.75.
    EXPECT_EQ(own->mainTextureOffset, (Vec2{0.75f, 0.5f}));
    EXPECT_EQ(glass->mainTextureOffset, (Vec2{0.25f, 0.5f}));
}

TEST_F(RenderTest, ParticleSystemFlags) {
    GameObject* o = GameObject::create("Exhaust");
    // Kept inactive while the component is added, so that activation is what starts the playing.
    o->setActive(false);
    auto* ps = o->addComponent<ParticleSystem>();
    o->setActive(true);
    EXPECT_TRUE(ps->isPlaying()); // playOnAwake
    EXPECT_TRUE(ps->isEmitting());
    ps->emissionEnabled = false;
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    ps->play();
    ps->emissionEnabled = true;
    EXPECT_TRUE(ps->isEmitting());
    o->setActive(false);
    EXPECT_FALSE(ps->isPlaying());
    // There has been a stop and a deactivation by now, yet only one clear.
    EXPECT_EQ(ps->clearCount(), 1);
    // The flag is read again on a later activation, not just on the first.
    ps->playOnAwake = false;
    o->setActive(true);
    EXPECT_FALSE(ps->isPlaying());
}

// The look: what is alive at a moment follows from the data and the emission windows alone.
TEST_F(RenderTest, AParticleSystemSpawnsAndExpiresParticlesAsItsDataSays) {
    GameObject* o = GameObject::create("Blast");
    // Inactive while the data is set, so the window opens with all of it in place.
    o->setActive(false);
    auto* ps = o->addComponent<ParticleSystem>();
    ps->rate = 10;        // one each 0.1 s from the start
    ps->burst = 3;        // and three at the start
    ps->lifetime = 0.5f;
    ps->speed = 2;
    ps->direction = {0, 0, 1};
    ps->spread = 0;
    ps->gravity = 4;
    ps->startSize = 1;
    ps->endSize = 3;
    const auto start = static_cast<double>(Time::time());
    o->setActive(true); // plays on awake

    struct Moment {
        double at;
        std::size_t alive;
        const char* what;
    };
    // At 0.25 s the burst of 3 and the births at 0, 0.1 and 0.2 s make 6. At 0.55 s whatever was
    // born at 0 is past its half second, leaving the births from 0.1 to 0.5 s.
    const Moment moments[] = {
        {0.0, 4, "the burst and the first"},
        {0.25, 6, "three from the rate so far"},
        {0.45, 8, "five from the rate"},
        {0.55, 5, "the burst has gone and the first with it"},
        {1.0, 5, "a steady five: rate times lifetime"},
    };
    std::vector<Particle> live;
    for (const Moment& m : moments) {
        live.clear();
        EXPECT_EQ(ps->liveParticles(start + m.at, live), m.alive) << m.what << " at " << m.at << " s";
        EXPECT_EQ(live.size(), m.alive);
    }
    // Each leaves straight along its direction at half to all of its speed, falls by its gravity
    // and grows with its age.
    live.clear();
    ps->liveParticles(start + 0.25, live);
    for (const Particle& p : live) {
        // The age is a fraction of the lifetime, so this turns it into seconds: 0.5 becomes 0.25
        // s, with a drop of 0.125 and a size of 2.
        const float age = p.age * ps->lifetime;
        EXPECT_FLOAT_EQ(p.offset.x, 0.0f);
        EXPECT_GE(p.offset.z, ps->speed * 0.5f * age - 1e-4f);
        EXPECT_LE(p.offset.z, ps->speed * age + 1e-4f);
        EXPECT_NEAR(p.drop, 0.5f * ps->gravity * age * age, 1e-4f);
        EXPECT_NEAR(p.size, 1.0f + 2.0f * p.age, 1e-4f);
    }
    // A full budget keeps the newest.
    ps->maxParticles = 2;
    live.clear();
    EXPECT_EQ(ps->liveParticles(start + 0.25, live), 2u);
    // Born at 0.2 s and seen at 0.25 s, it has lived 0.05 of 0.5 s, a tenth of its life.
    EXPECT_NEAR(live.front().age, 0.1f, 1e-3f) << "the one born at 0.2 s";
    ps->maxParticles = 48;

    // Stopped, nothing new comes; what was there lives out its lifetime.
    while (static_cast<double>(Time::time()) < start + 0.3) runtime.runFrame();
    ps->stop();
    const auto stopped = static_cast<double>(Time::time());
    EXPECT_TRUE(ps->hasLiveParticles(stopped + 0.1));
    EXPECT_FALSE(ps->hasLiveParticles(stopped + 0.51)) << "all gone a lifetime after the stop";
    // Played again: a new burst; a clear takes the lot away and emission goes on from then.
    while (static_cast<double>(Time::time()) < stopped + 0.6) runtime.runFrame();
    // The wait of 0.6 s outlasts the lifetime, so the particles counted next all belong to the new
    // window.
    ps->play();
    // The assignment empties the vector and hands that same vector to the call.
    EXPECT_EQ(ps->liveParticles(Time::time(), live = {}), 4u) << "the new burst and the first";
    ps->clear();
    EXPECT_EQ(ps->liveParticles(static_cast<double>(Time::time()) + 0.01, live = {}), 1u) << "no second burst after a clear";
    // A window of a set duration stops by itself.
    ps->duration = 0.2f;
    ps->stop();
    ps->clear();
    ps->play();
    const auto again = static_cast<double>(Time::time());
    // Births at 0 and 0.1 s plus the burst make 5, all still alive at 0.45 s; an open window would
    // give 8.
    EXPECT_EQ(ps->liveParticles(again + 0.45, live = {}), 5u) << "the burst and the two born before 0.2 s";
}

} // namespace
} // namespace sw
