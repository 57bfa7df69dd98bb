/*
 * Projects the tracked object's position through the camera in each frame and shows one of two
 * marker images: one on the projected point while that lies inside the screen, the other pinned
 * near an edge. Starting replaces the two template handles with copies, and the later methods act
 * on those copies through the same fields. A missing or inactive target, or a missing camera,
 * hides both markers.
 */
#include "robot_hud/enemy_naviagtor_script.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/ui_layout.h"

namespace steelwing {

SW_REGISTER_COMPONENT(enemyNaviagtorScript)

namespace {

// Switches the whole object that carries the image, while setImagesEnabled switches only the image
// component; an empty handle is skipped.
void setActive(const sw::Handle<sw::Image>& marker, bool active) {
    if (sw::Image* image = marker.get()) image->gameObject().setActive(active);
}

// `x`, `y` in screen pixels from the bottom left, as the camera projects. The transform keeps
// that point; the marker's rect is placed on it in its canvas's units, which is what is drawn.
void moveTo(const sw::Handle<sw::Image>& marker, float x, float y) {
    sw::Image* image = marker.get();
    if (!image) return;
    image->transform().setPosition({x, y, 0.0f});
    const auto width = static_cast<float>(sw::Camera::screenWidth());
    const auto height = static_cast<float>(sw::Camera::screenHeight());
    // The vertical coordinate is turned over for this call: y 100 on a screen 720 high is passed
    // as 620.
    sw::placeAtScreenPoint(image->gameObject(), {x, height - y}, {width, height});
}

} // namespace

void enemyNaviagtorScript::onStarted() {
    OnScreenSprite = copyUnderParent(OnScreenSprite, "OnScreenSprite");
    OffScreenSprite = copyUnderParent(OffScreenSprite, "OffScreenSprite");
    setMarkersActive(true, true);
}

// Returns an empty handle when there is no template, which the marker helpers skip, so one marker
// can work without the other.
sw::Handle<sw::Image> enemyNaviagtorScript::copyUnderParent(const sw::Handle<sw::Image>& markerTemplate,
                                                           const char* field) {
    const sw::Image* image = markerTemplate.get();
    if (!image) {
        sw::Log::info(describe() + ": no " + field + "; that marker is not shown");
        return {};
    }
    sw::Transform* parent = ParentLocation.get();
    if (!parent) sw::Log::info(describe() + ": no ParentLocation; the " + field + " copy goes to the scene's root");
    sw::GameObject* copy = sw::GameObject::instantiate(image->gameObject(), parent);
    return copy->getComponent<sw::Image>();
}

void enemyNaviagtorScript::onFrame() {
    if (checkIndicatorActivate) PlaceIndicators();
}

void enemyNaviagtorScript::PlaceIndicators() {
    const sw::GameObject* target = go.get();
    const sw::Camera* camera = CC.get();
    // The flag keeps this message from being logged again in every frame.
    if (!camera && !reportedNoCamera_) {
        reportedNoCamera_ = true;
        sw::Log::info(describe() + ": no camera CC; the markers stay hidden");
    }
    if (!target || !target->activeInHierarchy() || !camera) {
        setMarkersActive(false, false);
        return;
    }
    const sw::Vec3 p = camera->worldToScreenPoint(target->transform().position());
    const auto width = static_cast<float>(sw::Camera::screenWidth());
    const auto height = static_cast<float>(sw::Camera::screenHeight());
    // The comparisons are strict, so a point exactly on the border or at depth 0 counts as off
    // screen.
    if (p.z > 0.0f && p.x > 0.0f && p.x < width && p.y > 0.0f && p.y < height) {
        moveTo(OnScreenSprite, p.x, p.y);
        setMarkersActive(true, false);
        return;
    }
    setMarkersActive(false, true);
    PlaceOffscreen(p.x, p.y, p.z);
}

// Behind the camera the projection comes out mirrored, so the tests and the kept coordinate use
// the point mirrored back: the marker then always lies on the screen.
void enemyNaviagtorScript::PlaceOffscreen(float x, float y, float z) {
    // With z -5 on a screen 1280 wide, x 300 becomes -300 and is pinned to 10, while x -200
    // becomes 200 and is kept.
    const float tx = z < 0.0f ? -x : x;
    const float ty = z < 0.0f ? -y : y;
    moveTo(OffScreenSprite, pinToEdge(tx, static_cast<float>(sw::Camera::screenWidth())),
           pinToEdge(ty, static_cast<float>(sw::Camera::screenHeight())));
}

// Only a coordinate outside the screen is moved: with an extent of 1280, 1400 gives 1270 and -5
// gives 10, but 1275 stays as it is.
float enemyNaviagtorScript::pinToEdge(float coordinate, float extent) {
    if (coordinate > extent) return extent - edgeMargin;
    if (coordinate < 0.0f) return edgeMargin;
    return coordinate;
}

// Both markers go on for the moment; the next PlaceIndicators call picks the one that fits.
void enemyNaviagtorScript::ActivateIndicators() {
    checkIndicatorActivate = true;
    setMarkersActive(true, true);
}

void enemyNaviagtorScript::DeActivateIndicators() {
    checkIndicatorActivate = false;
    setMarkersActive(false, false);
}

void enemyNaviagtorScript::SetNaviagtiojnON() { setImagesEnabled(true); }
void enemyNaviagtorScript::SetNaviagtiojnOff() { setImagesEnabled(false); }

void enemyNaviagtorScript::setMarkersActive(bool onScreen, bool offScreen) {
    setActive(OnScreenSprite, onScreen);
    setActive(OffScreenSprite, offScreen);
}

// Independent of the choice made in each frame: PlaceIndicators switches the objects only, so a
// disabled image stays unseen until it is enabled again.
void enemyNaviagtorScript::setImagesEnabled(bool enabled) {
    if (sw::Image* image = OnScreenSprite.get()) image->setEnabled(enabled);
    if (sw::Image* image = OffScreenSprite.get()) image->setEnabled(enabled);
}

// A marker left behind would hang on the HUD, pointing at nothing.
void enemyNaviagtorScript::onDisabled() { setMarkersActive(false, false); }

void enemyNaviagtorScript::onDestroyed() {
    // Before the start the handles still name the scene's templates, which are not this
    // component's to destroy.
    if (!isStarted()) return;
    if (sw::Image* image = OnScreenSprite.get()) sw::GameObject::destroy(&image->gameObject());
    if (sw::Image* image = OffScreenSprite.get()) sw::GameObject::destroy(&image->gameObject());
}

} // namespace steelwing
