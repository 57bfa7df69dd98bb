#pragma once
// `steelwing --components`: every registered component type as its description tells it, the
// same description the scene loader, bindings and scripts use.
#include <string>

namespace sw::app {

// One block per type, in name order: "Type", then "  field name: kind" and "  op name(parameter)".
std::string describeComponents();

} // namespace sw::app
