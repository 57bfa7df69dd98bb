/*
 * Writes the type registry out as plain text, each type's fields before its operations.
 */
#include "app/component_list.h"

#include "engine/reflect.h"

namespace sw::app {

std::string describeComponents() {
    std::string text;
    for (const TypeInfo* type : TypeRegistry::all()) {
        // A type without a create function cannot be made by itself and is marked as a base.
        text += type->name + (type->create ? "" : " (a base of others)") + "\n";
        for (const FieldInfo& f : type->fields) text += "  field " + f.name + ": " + f.kind + "\n";
        for (const OpInfo& o : type->ops) {
            text += "  op " + o.name + "(";
            if (o.parameter != ValueKind::none) text += kindName(o.parameter);
            text += ")\n";
        }
    }
    return text;
}

} // namespace sw::app
