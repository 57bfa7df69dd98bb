#pragma once
// Loads a scene given as JSON text into a runtime, for the widget tests.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace sw::testing {

inline bool loadSceneText(Runtime& runtime, const std::string& json) {
    Log::setEcho(false);
    const auto file = std::filesystem::path(::testing::TempDir()) /
                      ("ui-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    std::ofstream(file) << json;
    const bool loaded = runtime.scenes().loadFile("Ui", file);
    std::filesystem::remove(file);
    if (loaded) runtime.runFrame();
    return loaded;
}

// The object at `path` and its component of type T; a missing one fails the test by throwing.
inline GameObject& objectAt(const char* path) {
    GameObject* o = GameObject::find(path);
    if (!o) throw std::runtime_error(std::string("no object at ") + path);
    return *o;
}
template <class T>
T& componentAt(const char* path) {
    T* c = objectAt(path).getComponent<T>();
    if (!c) throw std::runtime_error(std::string("no such component on ") + path);
    return *c;
}

} // namespace sw::testing
