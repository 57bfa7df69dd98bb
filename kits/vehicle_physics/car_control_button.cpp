/*
 * Only registers the component; the button's behaviour is in line in its header.
 */
#include "kits/vehicle_physics/car_control_button.h"

namespace kits {

SW_REGISTER_COMPONENT(CarControlButton)

} // namespace kits
