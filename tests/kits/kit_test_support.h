#pragma once
// What the kit tests share: a fresh run per test, frame stepping and event listeners that
// unsubscribe themselves.
#include <gtest/gtest.h>

#include <functional>

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/event_listener.h"
#include "tests/support/runtime_test.h"

namespace kits::testing {

using sw::testing::Listener;

// Kit tests build their small scenes in code.
using KitTest = sw::testing::RuntimeTest;

} // namespace kits::testing
