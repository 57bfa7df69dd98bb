/*
 * Carries out input script lines against the current Runtime and reports what went wrong in words.
 * applyLine() sends one ScriptAction to the helper for its kind; an empty string means it worked
 * or held, and other text is the reason it did not. The helpers find their target through
 * findObject(), which insists on exactly one match, except for tap(), which goes by screen
 * position. ScriptRunner keeps a cursor into the script, applies the lines that are due at each
 * clock value and turns reasons into counted failures with file and line. The monkey calls
 * applyLine() directly, so both kinds of run obey the same rules.
 */
#include "app/script_runner.h"

#include <cmath>

#include "app/number_text.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace sw::app {
namespace {

constexpr double timeTolerance = 1e-9;
// A fill of 0.5009 meets an expected 0.5; 0.502 does not.
constexpr double fillTolerance = 0.001;
// An absolute margin, the same for small and large saved values.
constexpr double saveFloatTolerance = 0.001;
constexpr double timeScaleTolerance = 0.0001;
// Game values are 32-bit floats: allow for their rounding on top of each tolerance.
constexpr double floatRounding = 1e-7;

// NaN is near nothing, since the comparison is then false.
bool near(double found, double expected, double tolerance) {
    return std::fabs(found - expected) <= tolerance + floatRounding;
}

std::string quotedText(const std::string& text) { return "\"" + text + "\""; }

// --- Finding objects ---------------------------------------------------------------------------

// Objects the path names in the active scene and among the objects kept across loads.
int countAt(const std::string& path, GameObject** found) {
    // The sum over all loaded scenes matters: one match in each of two scenes is 2, and the path
    // is ambiguous. `found` gets the hit of the last scene that had one and is left alone when
    // there is none, so it identifies the object only for a total of 1.
    int total = 0;
    for (Scene* scene : Runtime::current().scenes().loadedScenes()) {
        int matches = 0;
        GameObject* hit = findByPath(scene->roots(), path, &matches);
        total += matches;
        if (hit && found) *found = hit;
    }
    return total;
}

// Says where a path stops naming anything: "('HUD' has no child 'Stauts')".
std::string whereThePathEnds(const std::string& path) {
    std::vector<std::string> segments;
    // There is always at least one segment, even for an empty path, so segments[0] exists and
    // size() - 1 below does not wrap.
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        segments.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::string prefix = path;
    // Cuts one segment and its slash off the end until the rest names something. For
    // "Canvas/HUD/Stauts" the first cut leaves "Canvas/HUD"; if that exists, 'Stauts' is the
    // missing child, otherwise "Canvas" is tried. When even the first segment is not found, the
    // root message follows.
    for (std::size_t n = segments.size() - 1; n > 0; --n) {
        prefix.resize(prefix.size() - segments[n].size() - 1);
        if (countAt(prefix, nullptr) > 0) return " ('" + prefix + "' has no child '" + segments[n] + "')";
    }
    return " (no root object '" + segments[0] + "' in scene '" + Runtime::current().scenes().activeScene().name() +
           "')";
}

// `why` is written only on failure, so callers can return it as it stands whenever they get null.
GameObject* findObject(const std::string& path, std::string& why) {
    GameObject* found = nullptr;
    const int matches = countAt(path, &found);
    if (matches == 1) return found;
    if (matches > 1) why = "'" + path + "' names " + std::to_string(matches) + " objects";
    else why = "no object at '" + path + "'" + whereThePathEnds(path);
    return nullptr;
}

// Fails for a missing or ambiguous object with findObject()'s reason, and for an object without
// the component with a reason of its own.
template <class T>
T* findComponent(const std::string& path, std::string& why) {
    GameObject* object = findObject(path, why);
    if (!object) return nullptr;
    T* component = object->getComponent<T>();
    if (!component) why = "'" + path + "' has no " + T::typeName();
    return component;
}

// Meant for an object already known to be inactive. Its own flag is named first, then the nearest
// inactive ancestor; with every flag on, the last answer is what remains.
std::string whyInactive(const GameObject& object) {
    if (!object.activeSelf()) return "its own active flag is off";
    for (const GameObject* up = object.parent(); up; up = up->parent())
        if (!up->activeSelf()) return "'" + up->path() + "' above it is inactive";
    return "it is not in a loaded scene";
}

// --- Save values -------------------------------------------------------------------------------

enum class SavedKind { none, integer, number, text };

// A store read as the wrong kind gives the default; two different defaults tell the kind apart.
SavedKind savedKind(const SaveStore& saves, const std::string& key) {
    if (!saves.hasKey(key)) return SavedKind::none;
    // A saved 0 shows itself on the second read, where the default 1 does not come back, and a
    // saved 1 on the first. Only a value that follows both defaults is not an integer. The float
    // test works the same way, and text is what is left.
    if (saves.getInt(key, 0) != 0 || saves.getInt(key, 1) != 1) return SavedKind::integer;
    if (saves.getFloat(key, 0.0f) != 0.0f || saves.getFloat(key, 1.0f) != 1.0f) return SavedKind::number;
    return SavedKind::text;
}

// The kind is part of the message, so a mismatch such as int 3 against float 3 can be seen in the
// failure.
std::string savedText(const SaveStore& saves, const std::string& key) {
    switch (savedKind(saves, key)) {
    case SavedKind::none: return "nothing";
    case SavedKind::integer: return "int " + std::to_string(saves.getInt(key));
    case SavedKind::number: return "float " + formatFloat(saves.getFloat(key));
    case SavedKind::text: return "string " + quotedText(saves.getString(key));
    }
    return "?";
}

// --- Actions -----------------------------------------------------------------------------------

std::string click(const ScriptAction& a, const char* verb, bool (Button::*act)()) {
    // Serves click, press and release, which differ only in the Button method passed as `act`.
    // What that method returns is not looked at: once the checks below pass, the line counts as
    // done.
    std::string why;
    Button* button = findComponent<Button>(a.target, why);
    if (!button) return why;
    // A finger lifted off a control still ends its hold, so only a missing control stops a release.
    const std::string blocked = a.kind == ActionKind::release
                                    ? (button->gameObject().activeInHierarchy() ? "" : "it is not active in the hierarchy")
                                    : button->whyNotTappable();
    if (!blocked.empty()) return std::string("cannot ") + verb + " '" + a.target + "': " + blocked;
    (button->*act)();
    return {};
}

std::string drag(const ScriptAction& a) {
    std::string why;
    Slider* slider = findComponent<Slider>(a.target, why);
    if (!slider) return why;
    // Only the first obstacle is reported, from the object down to the widget's own settings.
    if (!slider->gameObject().activeInHierarchy()) why = "it is not active in the hierarchy";
    else if (!slider->enabled()) why = "its Slider is disabled";
    else if (!slider->interactable) why = "it is not interactable";
    if (!why.empty()) return "cannot drag '" + a.target + "': " + why;
    slider->drag(static_cast<float>(a.number));
    return {};
}

// A finger on the 1280x720 screen the scripts play on: whatever the hit test reaches there.
std::string tap(const ScriptAction& a) {
    // The z of the position is ignored. No object is named, so a widget lying over the intended
    // one receives the tap, which click() by path would not show.
    const Vec2 point{a.position.x, a.position.y};
    const HitResult hit = hitTest(Runtime::current().scenes(), Vec2{1280.0f, 720.0f}, point);
    if (!hit.reachedWidget()) return "cannot tap: " + hit.describeMiss();
    // A widget that is not a button is taken to be a slider, so reachedWidget() has to mean one of
    // the two. The slider goes to the value that lies under the finger.
    if (Button* button = hit.button.get()) {
        button->tap();
        return {};
    }
    hit.slider->drag(Slider::valueAt(point, hit.rect));
    return {};
}

// Lists the valid names for call()'s message about an unknown operation, so that a misspelt line
// can be corrected from the failure alone.
std::string operationsOf(const TypeInfo& type) {
    if (type.ops.empty()) return "it has none";
    std::string names;
    for (const OpInfo& op : type.ops) names += (names.empty() ? "" : ", ") + op.name;
    return "operations: " + names;
}

std::string call(const ScriptAction& a) {
    std::string why;
    GameObject* object = findObject(a.target, why);
    if (!object) return why;
    // Looked up by name before the object is asked for it, which keeps an unknown type apart from
    // a known type that this object does not have.
    const TypeInfo* type = TypeRegistry::find(a.typeName);
    if (!type) return "unknown component type '" + a.typeName + "'";
    Component* component = object->getComponent(*type);
    if (!component) return "'" + a.target + "' has no " + a.typeName;
    const OpInfo* op = type->op(a.operation);
    if (!op) return a.typeName + " has no bindable operation '" + a.operation + "' (" + operationsOf(*type) + ")";
    const std::string name = a.typeName + "." + a.operation;
    Value argument;
    // An argument given to an operation that takes none is an error rather than ignored. In the
    // other case coerceValue() fills `argument` with the kind the operation expects, and a value
    // it cannot convert stops the call before anything is invoked.
    if (op->parameter == ValueKind::none) {
        if (kindOf(a.argument) != ValueKind::none)
            return name + " takes no argument, the line gives " + describeValue(a.argument);
    } else if (!coerceValue(a.argument, op->parameter, argument)) {
        return name + " takes " + kindName(op->parameter) + ", the line gives " + describeValue(a.argument);
    }
    op->invoke(*component, argument);
    return {};
}

std::string move(const ScriptAction& a) {
    std::string why;
    GameObject* object = findObject(a.target, why);
    if (!object) return why;
    object->transform().setPosition(a.position);
    // Put there, not thrown there: a body keeps no speed from before.
    if (auto* body = object->getComponent<Rigidbody>()) body->velocity = Vec3{};
    return {};
}

// --- Expectations ------------------------------------------------------------------------------

std::string expectActive(const ScriptAction& a, bool wanted) {
    std::string why;
    GameObject* object = findObject(a.target, why);
    if (!object) return why;
    const bool active = object->activeInHierarchy();
    if (active == wanted) return {};
    if (wanted) return "expected '" + a.target + "' active, found it inactive (" + whyInactive(*object) + ")";
    return "expected '" + a.target + "' inactive, found it active";
}

std::string expectText(const ScriptAction& a) {
    std::string why;
    Text* text = findComponent<Text>(a.target, why);
    if (!text) return why;
    // The whole text must match, including case and spaces.
    if (text->text == a.text) return {};
    return "expected text " + quotedText(a.text) + " on '" + a.target + "', found " + quotedText(text->text);
}

std::string expectFill(const ScriptAction& a) {
    std::string why;
    Image* image = findComponent<Image>(a.target, why);
    if (!image) return why;
    if (near(static_cast<double>(image->fillAmount()), a.number, fillTolerance)) return {};
    return "expected fill " + formatNumber(a.number) + " on '" + a.target + "', found " + formatFloat(image->fillAmount());
}

std::string expectSave(const ScriptAction& a) {
    const SaveStore& saves = Runtime::current().saves();
    // The kind has to match as well as the value: a saved int 3 does not satisfy an expected float
    // 3. A missing key has the kind none and fails all three forms.
    const SavedKind kind = savedKind(saves, a.target);
    bool holds = false;
    std::string wanted;
    switch (a.kind) {
    case ActionKind::expectSaveInt:
        holds = kind == SavedKind::integer && saves.getInt(a.target) == a.integer;
        wanted = "int " + std::to_string(a.integer);
        break;
    case ActionKind::expectSaveFloat:
        holds = kind == SavedKind::number &&
                near(static_cast<double>(saves.getFloat(a.target)), a.number, saveFloatTolerance);
        wanted = "float " + formatNumber(a.number);
        break;
    // Stands for expectSaveString, the one other kind applyLine() sends here.
    default:
        holds = kind == SavedKind::text && saves.getString(a.target) == a.text;
        wanted = "string " + quotedText(a.text);
        break;
    }
    if (holds) return {};
    return "expected save " + wanted + " under '" + a.target + "', found " + savedText(saves, a.target);
}

std::string expectScene(const ScriptAction& a) {
    // Compares the active scene only; objects kept in another loaded scene do not matter.
    const std::string& name = Runtime::current().scenes().activeScene().name();
    if (name == a.target) return {};
    return "expected scene '" + a.target + "', found '" + name + "'";
}

std::string expectTimeScale(const ScriptAction& a) {
    const float scale = Runtime::current().timeScale();
    if (near(static_cast<double>(scale), a.number, timeScaleTolerance)) return {};
    return "expected time scale " + formatNumber(a.number) + ", found " + formatFloat(scale);
}

std::string expectLog(const ScriptAction& a) {
    if (Log::contains(a.text)) return {};
    return "expected a log line containing " + quotedText(a.text) + ", found none";
}

} // namespace

namespace {
// Built on first use, so a taker can be set at any point of start-up, whatever the order of static
// initialisation. It is shared by the whole process and stays empty until setScreenshotTaker()
// fills it.
ScreenshotTaker& screenshotTaker() {
    static ScreenshotTaker taker;
    return taker;
}
} // namespace

void setScreenshotTaker(ScreenshotTaker taker) { screenshotTaker() = std::move(taker); }

// Needs a current Runtime. Expectations only read the game, while the other kinds change it or
// draw it.
std::string applyLine(const ScriptAction& a) {
    Runtime& runtime = Runtime::current();
    switch (a.kind) {
    case ActionKind::screenshot:
        // An empty taker must be tested for here, because calling an empty std::function throws.
        if (!screenshotTaker()) return "screenshot: this run cannot draw";
        return screenshotTaker()(a.text);
    case ActionKind::click: return click(a, "click", &Button::click);
    case ActionKind::tap: return tap(a);
    case ActionKind::press: return click(a, "press", &Button::press);
    case ActionKind::release: return click(a, "release", &Button::release);
    case ActionKind::slider: return drag(a);
    // Axis, back and quit lines have no target to look up, so they report no failure.
    case ActionKind::axis: runtime.input().setAxis(a.target, static_cast<float>(a.number)); return {};
    case ActionKind::keyBack: runtime.input().pressBack(); return {};
    case ActionKind::call: return call(a);
    case ActionKind::move: return move(a);
    case ActionKind::expectActive: return expectActive(a, true);
    case ActionKind::expectInactive: return expectActive(a, false);
    case ActionKind::expectText: return expectText(a);
    case ActionKind::expectFill: return expectFill(a);
    case ActionKind::expectSaveInt:
    case ActionKind::expectSaveFloat:
    case ActionKind::expectSaveString: return expectSave(a);
    case ActionKind::expectScene: return expectScene(a);
    case ActionKind::expectTimescale: return expectTimeScale(a);
    case ActionKind::expectLog: return expectLog(a);
    case ActionKind::quit: Application::quit(); return {};
    }
    return "unknown action";
}

ScriptRunner::ScriptRunner(InputScript script, FailureSink onFailure)
    : script_(std::move(script)), onFailure_(std::move(onFailure)) {}

// Stops at the first line that is not due, so the actions must be in time order: with times 1, 3
// and 2 at clock 2.5, the line at 2 waits behind the one at 3.
void ScriptRunner::applyDue(double clock) {
    while (next_ < script_.actions.size() && script_.actions[next_].at <= clock + timeTolerance) {
        // The cursor moves on before the line is applied, so a line that fails is not tried again
        // on the next frame.
        const ScriptAction& action = script_.actions[next_++];
        const std::string why = applyLine(action);
        if (!why.empty()) fail(action, why);
        else if (action.isExpectation()) ++passed_;
        // The loop goes on after a quit, so expectations due at the same time are still checked.
        if (action.kind == ActionKind::quit) quitApplied_ = true;
    }
}

// Every line left over counts as a failure, plain actions included, so a run that ends early
// cannot look like a pass. The cursor ends up behind the last line, and a second call adds
// nothing.
void ScriptRunner::failUnapplied(const std::string& why) {
    while (next_ < script_.actions.size()) fail(script_.actions[next_++], "not run: " + why);
}

// The two numbers need not add up to the number of lines: two clicks and an expectation that all
// work give "1 passed, 0 failed".
std::string ScriptRunner::summary() const {
    return std::to_string(passed_) + " passed, " + std::to_string(failed_) + " failed";
}

// Records the message as file:line: reason, then hands the same text to the sink if one was given,
// so failures can be shown while the run is still going.
void ScriptRunner::fail(const ScriptAction& action, const std::string& why) {
    ++failed_;
    failures_.push_back(script_.file + ":" + std::to_string(action.line) + ": " + why);
    if (onFailure_) onFailure_(failures_.back());
}

} // namespace sw::app
