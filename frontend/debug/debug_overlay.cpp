/*
 * Draws developer windows over the game with Dear ImGui: frame times, the object tree, the
 * selected object's components and the latest log lines. Until init has succeeded, event handling
 * and drawing do nothing. The tree is drawn before the component window, so a click that sets
 * selected_ shows that object's components in the same frame.
 */
#include "frontend/debug/debug_overlay.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace sw::frontend {
namespace {

constexpr std::size_t logLinesShown = 14;
const ImVec4 inactiveColour{0.55f, 0.55f, 0.55f, 1.0f};
const ImVec4 errorColour{1.0f, 0.45f, 0.4f, 1.0f};

} // namespace

DebugOverlay::~DebugOverlay() {
    if (!ready_) return;
    // The backends go before the context, because their shutdown still uses it.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DebugOverlay::init(SDL_Window* window, void* glContext, std::string& error) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // nothing written next to the game
    ImGui::StyleColorsDark();
    // The version string asks for GLSL 3.30, so the window's context must be OpenGL 3.3 or newer.
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "the debug overlay cannot start";
        ImGui::DestroyContext();
        return false;
    }
    ready_ = true;
    return true;
}

bool DebugOverlay::handle(const SDL_Event& event) {
    if (!ready_) return false;
    // ImGui gets the event even when the game keeps it; otherwise its record of held keys and
    // buttons would go stale.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    const bool pointer = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                         event.type == SDL_MOUSEWHEEL || event.type == SDL_MOUSEMOTION;
    const bool keys = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
    // True means ImGui wants this event for itself; kinds outside the two groups, such as a window
    // resize, give false.
    return (pointer && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

void DebugOverlay::draw(Runtime& runtime, const FrameTimes& times) {
    if (!ready_) return;
    // Both backends begin their frame before ImGui::NewFrame, which reads the display size and
    // input they set.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    drawTimes(times);
    drawTree(runtime);
    drawSelected();
    drawLog();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlay::drawTimes(const FrameTimes& t) const {
    // Applies only when the window first appears, so one that is dragged stays put; with no ini
    // file, each run starts from here again.
    ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Frame", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::Text("game  %6.2f ms (%d frame%s)", t.gameMs, t.framesRun, t.framesRun == 1 ? "" : "s");
    ImGui::Text("draw  %6.2f ms, %d draw calls", t.drawMs, t.drawCalls);
    ImGui::End();
}

void DebugOverlay::drawTree(Runtime& runtime) {
    ImGui::SetNextWindowPos({10, 80}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({320, 420}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Objects");
    for (Scene* scene : runtime.scenes().loadedScenes()) {
        // A closed node pushes nothing, so TreePop belongs to the open path alone.
        if (!ImGui::TreeNodeEx(scene->name().c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
        for (const auto& root : scene->roots()) drawNode(*root);
        ImGui::TreePop();
    }
    ImGui::End();
}

void DebugOverlay::drawNode(GameObject& object) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow;
    if (object.childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_ == &object) flags |= ImGuiTreeNodeFlags_Selected;
    // Grey follows the whole hierarchy, the "(off)" mark the object's own switch: an active child
    // of an inactive parent is grey without the mark.
    if (!object.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, inactiveColour);
    // ImGui tells items apart by label, so without the address siblings of the same name would
    // share one open state.
    ImGui::PushID(&object);
    const bool open = ImGui::TreeNodeEx(object.name().c_str(), flags, "%s%s", object.activeSelf() ? "" : "(off) ",
                                        object.name().c_str());
    if (ImGui::IsItemClicked()) selected_ = &object;
    // Popped before the children are drawn, so each child chooses its own colour.
    if (!object.activeInHierarchy()) ImGui::PopStyleColor();
    if (open) {
        for (std::size_t i = 0; i < object.childCount(); ++i) drawNode(*object.child(i));
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DebugOverlay::drawSelected() {
    GameObject* object = selected_.get();
    if (!object) return;
    ImGui::SetNextWindowPos({340, 80}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({420, 420}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Components");
    ImGui::TextUnformatted(object->path().c_str());
    ImGui::Text("active %s, in hierarchy %s, tag \"%s\"", object->activeSelf() ? "yes" : "no",
                object->activeInHierarchy() ? "yes" : "no", object->tag().c_str());
    for (const auto& component : object->components()) {
        const TypeInfo& type = component->type();
        const std::string title = type.name + (component->enabled() ? "" : " (disabled)");
        ImGui::PushID(component.get());
        if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            // The field readers take an untyped pointer: type.self supplies it when set, otherwise
            // the component's own address is used.
            void* self = type.self ? type.self(*component) : component.get();
            for (const FieldInfo& field : type.fields) {
                const std::string value = field.show ? field.show(self) : std::string("?");
                ImGui::Text("%s: %s", field.name.c_str(), value.c_str());
            }
        }
        ImGui::PopID();
    }
    ImGui::End();
}

void DebugOverlay::drawLog() const {
    ImGui::SetNextWindowPos({10, 510}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({750, 200}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Log");
    const auto& lines = Log::lines();
    // With 20 lines this is 6, so 6 to 19 are drawn; with 10 it is 0. The size test keeps the
    // unsigned subtraction from wrapping.
    const std::size_t first = lines.size() > logLinesShown ? lines.size() - logLinesShown : 0;
    for (std::size_t i = first; i < lines.size(); ++i) {
        // Log text is passed as an argument or unformatted, so a percent sign in it is not read as
        // a format.
        if (lines[i].level == LogLevel::error) ImGui::TextColored(errorColour, "%s", lines[i].text.c_str());
        else ImGui::TextUnformatted(lines[i].text.c_str());
    }
    ImGui::End();
}

} // namespace sw::frontend
