cmake_minimum_required(VERSION 3.25)
# Fails when a folder includes a header it may not. Layers point down only (app, frontend -> game
# -> state, kits -> engine); inside the game, the flying mode and the menus stay clear of the robot
# mode (robot/ and robot_hud/ call each other and count as one pair). Run as:
# cmake -DSOURCE_DIR=... -P check_layers.cmake
set(allowed_engine "engine")
set(allowed_kits "engine;kits")
set(allowed_state "engine;state")
set(below_the_game "engine;kits;state")
set(allowed_flying "${below_the_game};flying;menus")
set(allowed_menus "${below_the_game};flying;menus")
# robot/ and robot_hud/ call each other and the rest of the game, never the front end or the app.
foreach(robot_mode robot robot_hud)
  set(allowed_${robot_mode} "${below_the_game};robot;robot_hud;menus;flying")
endforeach()
# The front end reads the engine and the kits' widgets; the game reaches it only through the
# engine's seams (the audio listener, the renderers' data), so it includes no game folder.
set(allowed_frontend "${below_the_game};frontend")
# Single includes let through while they are being moved, as "file: include line".
set(allowances "")
set(problems "")
foreach(layer engine kits state robot robot_hud flying menus frontend)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^#include \"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" target "${line}")
      file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
      if(NOT target IN_LIST allowed_${layer} AND NOT "${rel}: ${line}" IN_LIST allowances)
        list(APPEND problems "${rel}: ${layer} may not include ${target}/ (${line})")
      endif()
    endforeach()
  endforeach()
endforeach()
# The front end (window, drawing, sound, input devices) sits above the engine and the game: they
# never include it, nor SDL, so headless runs never touch a device.
foreach(layer engine kits state robot robot_hud menus flying)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^#include [<\"](frontend/|SDL)")
    foreach(line IN LISTS includes)
      file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
      list(APPEND problems "${rel}: ${layer} may not include the front end or SDL (${line})")
    endforeach()
  endforeach()
endforeach()

# The executable's own files in app/ reach the front end through its module alone
# (app/front_end_module.h): they include no front-end header with code behind it (an interface
# such as the input recorder's is fine) nor SDL, so the executable needs none of the front end's
# libraries. MODULE_SOURCES lists the module's files, comma-separated, relative to SOURCE_DIR.
string(REPLACE "," ";" module_sources "${MODULE_SOURCES}")
file(GLOB_RECURSE files "${SOURCE_DIR}/app/*.h" "${SOURCE_DIR}/app/*.cpp")
foreach(file IN LISTS files)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
  if(rel IN_LIST module_sources)
    continue()
  endif()
  file(STRINGS "${file}" includes REGEX "^#include [<\"](frontend/|SDL)")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include [<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
    string(REGEX REPLACE "[.]h$" ".cpp" code "${header}")
    if(header MATCHES "^SDL" OR EXISTS "${SOURCE_DIR}/${code}")
      list(APPEND problems "${rel}: the executable reaches the front end only through its module (${line})")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "layering broken:\n${text}")
endif()
message(STATUS "layers point down only, the flying mode and the menus stay clear of the robot mode, and the "
               "executable reaches the front end through its module")
