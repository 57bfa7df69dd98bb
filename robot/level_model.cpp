/*
 * Registers LevelModel, a data-only component whose fields are declared in the header.
 */
#include "robot/level_model.h"

namespace steelwing {

SW_REGISTER_COMPONENT(LevelModel)

} // namespace steelwing
