cmake_minimum_required(VERSION 3.25)
# Fails when the executable names a front-end library among the shared libraries it needs, or when
# the front end module holds a second copy of code the executable has (the engine, the game, the
# runner): their registries and singletons must be the executable's alone. Run as:
# cmake -DEXECUTABLE=... -DMODULE=... -DREADELF=... -DNM=... -P check_front_end_module.cmake

function(needed_libraries binary out)
  execute_process(COMMAND ${READELF} -d ${binary} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${READELF} -d ${binary} failed")
  endif()
  string(REGEX MATCHALL "\\(NEEDED\\)[^[]*\\[[^]]+\\]" entries "${dynamic}")
  list(TRANSFORM entries REPLACE ".*\\[([^]]+)\\]" "\\1")
  set(${out} ${entries} PARENT_SCOPE)
endfunction()

# The names a binary defines in its dynamic symbol table: all of them, and the strong ones (a weak
# definition is an inline function or a template, which the loader binds to the executable's).
function(defined_symbols binary all_out strong_out)
  execute_process(COMMAND ${NM} -D --defined-only ${binary} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} -D ${binary} failed")
  endif()
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(all "")
  set(strong "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-f]* ([A-Za-z]) (.+)$")
      set(kind "${CMAKE_MATCH_1}")
      set(name "${CMAKE_MATCH_2}")
      list(APPEND all "${name}")
      if(kind MATCHES "[TDBRG]")
        list(APPEND strong "${name}")
      endif()
    endif()
  endforeach()
  set(${all_out} ${all} PARENT_SCOPE)
  set(${strong_out} ${strong} PARENT_SCOPE)
endfunction()

set(problems "")
set(front_end_libraries "SDL|epoxy|freetype|png|stb|imgui|libz[.]|libGL|X11|wayland|pulse|asound")

needed_libraries(${EXECUTABLE} executable_needs)
foreach(library IN LISTS executable_needs)
  if(library MATCHES "${front_end_libraries}")
    list(APPEND problems "the executable needs ${library}: a headless run would map the front end's libraries")
  endif()
endforeach()
# The module is what brings them in; were it not to, the check above would prove nothing.
needed_libraries(${MODULE} module_needs)
if(NOT module_needs MATCHES "SDL2")
  list(APPEND problems "the module needs no SDL2 (it needs: ${module_needs})")
endif()

defined_symbols(${EXECUTABLE} executable_defines executable_strong)
if(NOT executable_defines MATCHES "_ZN2sw7Runtime7currentEv")
  list(APPEND problems "the executable exports none of the engine's symbols: the module cannot reach them")
endif()
# A set of the executable's names, as variables (a list look-up would be too slow for thousands).
foreach(name IN LISTS executable_defines)
  set("defined:${name}" ON)
endforeach()
defined_symbols(${MODULE} module_defines module_strong)
# The linker's own markers are in both.
set(markers _init _fini _edata _end __bss_start)
foreach(name IN LISTS module_strong)
  if(DEFINED "defined:${name}" AND NOT name IN_LIST markers)
    list(APPEND problems "the module has its own copy of ${name}")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "the front end is not kept apart:\n${text}")
endif()
list(LENGTH module_strong count)
message(STATUS "the executable needs: ${executable_needs}\nthe module needs: ${module_needs}\n"
               "of the module's ${count} strong symbols, none is also the executable's")
