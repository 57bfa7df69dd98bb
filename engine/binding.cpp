/*
 * Connects scene data to component operations in two stages. A codec's read checks the written
 * form at once but defers the lookup of object, component and operation, since the target may not
 * exist yet; the deferred step fills the binding in place. After that, copying remaps the target
 * handle, and the cooked form stores the resolved handle and operation, so neither looks up names
 * again. invoke fetches the component from its handle at each call.
 */
#include "engine/binding.h"

#include <type_traits>
#include <variant>

#include "engine/component.h"
#include "engine/log.h"

namespace sw {
namespace {

Value readArgument(const SceneValue& v, ReadContext& ctx) {
    if (!v.present() || v.isNull()) return {};
    if (v.isBool()) return v.asBool();
    // Tested before the general number case, so a whole number stays an int instead of becoming a
    // float.
    if (v.isInteger()) return static_cast<int>(v.asInteger());
    if (v.isNumber()) return static_cast<float>(v.asNumber());
    if (v.isString()) return v.asString();
    ctx.error("a binding's arg is a boolean, a number or a string, found " + v.typeName());
    // The empty value is also what a missing or null arg gives, so after this error the binding is
    // still resolved as if it had no argument.
    return {};
}

// Finds target, component and operation once the scene's objects exist; reports what is wrong.
template <class Out>
void resolveBinding(ReadContext& ctx, const std::string& path, const std::string& typeName, const std::string& opName,
                    Out& out, const std::function<bool(const OpInfo&)>& fits) {
    GameObject* object = ctx.resolveObject(path);
    if (!object) return;
    const TypeInfo* type = TypeRegistry::find(typeName);
    if (!type) return ctx.error("unknown component type '" + typeName + "'");
    Component* component = object->getComponent(*type);
    if (!component) return ctx.error("'" + path + "' has no " + typeName);
    const OpInfo* op = type->op(opName);
    if (!op) return ctx.error(typeName + " has no bindable operation '" + opName + "'");
    // Called last because it needs the operation's parameter kind, and it reports its own error.
    // Target and op are set only once everything fits, so a failed binding keeps a null op and
    // invoke does nothing.
    if (!fits(*op)) return;
    out.target = component;
    out.op = op;
}

bool readBindingText(const SceneValue& v, ReadContext& ctx, std::string& path, std::string& type, std::string& op) {
    if (!v.isObject()) {
        ctx.error("expected a binding {target, component, op}, found " + v.typeName());
        return false;
    }
    // Errors are gathered rather than returned at the first, so one load reports every bad key.
    // The three outputs are written only if there were none.
    bool ok = true;
    for (const char* key : {"target", "component", "op"}) {
        SceneValue m = v.member(key);
        if (!m.isString()) {
            ctx.error(std::string("a binding needs '") + key + "' as a string");
            ok = false;
        }
    }
    // A misspelt key such as "args" is reported here instead of being dropped silently. "arg"
    // passes for both kinds of binding; the value binding's read refuses it itself.
    for (const std::string& key : v.memberNames())
        if (key != "target" && key != "component" && key != "op" && key != "arg") {
            ctx.error("a binding has no '" + key + "'");
            ok = false;
        }
    if (!ok) return false;
    path = v.member("target").asString();
    type = v.member("component").asString();
    op = v.member("op").asString();
    return true;
}

} // namespace

void Binding::invoke() const {
    Component* c = target.get();
    // The handle gives null once the target is gone, and op is null if the binding was never
    // resolved.
    if (!c || !op) return;
    op->invoke(*c, argument);
}

void ValueBinding::invoke(float value) const {
    Component* c = target.get();
    if (!c || !op) return;
    op->invoke(*c, Value(value));
}

void invokeAll(const std::vector<Binding>& bindings) {
    // A binding may change the list's owner; work from a copy.
    std::vector<Binding> snapshot = bindings;
    // A binding removed by an earlier one still runs in this round, and one added waits for the
    // next call.
    for (const Binding& b : snapshot) b.invoke();
}

void invokeAll(const std::vector<ValueBinding>& bindings, float value) {
    // Copied for the same reason as above: an operation that changes the list would invalidate the
    // iteration.
    std::vector<ValueBinding> snapshot = bindings;
    for (const ValueBinding& b : snapshot) b.invoke(value);
}

void FieldCodec<Binding>::read(const SceneValue& v, Binding& out, ReadContext& ctx) {
    std::string path, type, opName;
    if (!readBindingText(v, ctx, path, type, opName)) return;
    Value argument = readArgument(v.member("arg"), ctx);
    // `out` is captured by reference, so the field must stay at its address until the deferred
    // step runs; a vector holding it must not reallocate in between. The texts and the argument
    // are copied, as these locals are gone by then.
    ctx.defer([&out, path, type, opName, argument](ReadContext& c) {
        resolveBinding(c, path, type, opName, out, [&](const OpInfo& op) {
            if (op.parameter == ValueKind::none) {
                if (kindOf(argument) != ValueKind::none) {
                    c.error(type + "." + opName + " takes no argument");
                    return false;
                }
                return true;
            }
            // Stores the converted value straight into the binding, so invoke passes it on without
            // converting at each call.
            if (!coerceValue(argument, op.parameter, out.argument)) {
                c.error(type + "." + opName + " takes " + kindName(op.parameter) + ", the binding gives " +
                        describeValue(argument));
                return false;
            }
            return true;
        });
    });
}

void FieldCodec<Binding>::copy(const Binding& src, Binding& dst, const CloneMap& map) {
    dst = src;
    // The plain copy still points at the source's target. Without the remap, a cloned button would
    // go on calling the original's component instead of its own clone's.
    HandleAccess::assign(dst.target, map.remap(src.target.id()));
}

void FieldCodec<ValueBinding>::read(const SceneValue& v, ValueBinding& out, ReadContext& ctx) {
    std::string path, type, opName;
    if (!readBindingText(v, ctx, path, type, opName)) return;
    // Reading goes on after this error, so faults in the target or operation are reported in the
    // same load.
    if (v.member("arg").present()) ctx.error("a value binding passes the sender's value and takes no 'arg'");
    ctx.defer([&out, path, type, opName](ReadContext& c) {
        resolveBinding(c, path, type, opName, out, [&](const OpInfo& op) {
            // ValueBinding::invoke passes its float unconverted, so the kind is settled here once.
            if (op.parameter == ValueKind::number) return true;
            c.error(type + "." + opName + " must take a float to receive the value");
            return false;
        });
    });
}

void FieldCodec<ValueBinding>::copy(const ValueBinding& src, ValueBinding& dst, const CloneMap& map) {
    dst = src;
    HandleAccess::assign(dst.target, map.remap(src.target.id()));
}

// Cooked: the target's place, the operation, and for a Binding its argument as coerced.
void FieldCodec<Binding>::write(const Binding& value, CookedWriter& out) {
    out.handle(value.target.id());
    out.op(value.op);
    // The variant's index serves as the kind byte: 0 none, 1 bool, 2 int, 3 float, 4 text.
    // Reordering the alternatives of Value changes the cooked form and must be matched in
    // readCooked.
    out.bytesOf(static_cast<uint8_t>(value.argument.index()));
    std::visit(
        [&](const auto& argument) {
            using A = std::decay_t<decltype(argument)>;
            // The empty alternative writes nothing after its kind byte, and readCooked reads
            // nothing for it.
            if constexpr (std::is_same_v<A, std::string>) out.text(argument);
            else if constexpr (std::is_same_v<A, bool>) out.bytesOf(static_cast<uint8_t>(argument));
            else if constexpr (!std::is_same_v<A, std::monostate>) out.bytesOf(argument);
        },
        value.argument);
}

void FieldCodec<Binding>::readCooked(CookedReader& in, Binding& out) {
    // Reads must follow the order of write exactly, as the stream holds no field names.
    HandleAccess::assign(out.target, in.handle());
    out.op = in.op();
    switch (in.bytesOf<uint8_t>()) {
    case 0: out.argument = std::monostate{}; return;
    case 1: out.argument = in.flag(); return;
    case 2: out.argument = in.bytesOf<int>(); return;
    case 3: out.argument = in.bytesOf<float>(); return;
    case 4: out.argument = in.text(); return;
    // Target and op are already set at this point, so the caller has to check the reader for
    // failure before using the binding.
    default: in.fail("a binding's argument is of no known kind");
    }
}

void FieldCodec<ValueBinding>::write(const ValueBinding& value, CookedWriter& out) {
    // No kind byte follows the operation, so this record can't be read back as a Binding.
    out.handle(value.target.id());
    out.op(value.op);
}

void FieldCodec<ValueBinding>::readCooked(CookedReader& in, ValueBinding& out) {
    HandleAccess::assign(out.target, in.handle());
    out.op = in.op();
}

} // namespace sw
