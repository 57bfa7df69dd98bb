/*
 * Registers a component that only carries handles and has no behaviour.
 */
#include "flying/passenger_handler.h"

namespace steelwing {

SW_REGISTER_COMPONENT(passengerHandler)

} // namespace steelwing
