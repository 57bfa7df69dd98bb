#pragma once
// A scene binding: an operation of a component that a button, a slider, a trigger or an
// animation moment calls. Written in a scene as
//   {"target": "HUD/Door", "component": "Door", "op": "openClicked", "arg": 2}
// and checked when the scene loads (object, component, operation and argument must fit).
#include <vector>

#include "engine/handle.h"
#include "engine/reflect.h"
#include "engine/value.h"

namespace sw {

struct Binding {
    Handle<Component> target;
    const OpInfo* op = nullptr;
    Value argument; // the scene's argument, if the operation takes one

    // Runs the operation; a target that is gone does nothing.
    void invoke() const;
};

// A binding that passes the sender's value (a slider's), so its operation takes a float and the
// scene gives no argument.
struct ValueBinding {
    Handle<Component> target;
    const OpInfo* op = nullptr;

    void invoke(float value) const;
};

void invokeAll(const std::vector<Binding>& bindings);
void invokeAll(const std::vector<ValueBinding>& bindings, float value);

template <>
struct FieldCodec<Binding> {
    static constexpr const char* kind = "binding {target, component, op, arg}";
    static void read(const SceneValue& v, Binding& out, ReadContext& ctx);
    static void copy(const Binding& src, Binding& dst, const CloneMap& map);
    static void write(const Binding& value, CookedWriter& out);
    static void readCooked(CookedReader& in, Binding& out);
};

template <>
struct FieldCodec<ValueBinding> {
    static constexpr const char* kind = "value binding {target, component, op}";
    static void read(const SceneValue& v, ValueBinding& out, ReadContext& ctx);
    static void copy(const ValueBinding& src, ValueBinding& dst, const CloneMap& map);
    static void write(const ValueBinding& value, CookedWriter& out);
    static void readCooked(CookedReader& in, ValueBinding& out);
};

} // namespace sw
