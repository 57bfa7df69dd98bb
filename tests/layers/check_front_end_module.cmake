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

# The names a binary defines in its dynamic symbol table, each as a variable "<prefix>.<name>"
# holding nm's letter for it (a macro, so they land in the caller's scope; a list of tens of
# thousands would be too slow to search).
macro(read_defined_symbols binary prefix)
  execute_process(COMMAND ${NM} -D --defined-only ${binary} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} -D ${binary} failed")
  endif()
  # "<16 hex digits> <letter> <name>"; mangled names hold no space nor semicolon.
  string(REGEX MATCHALL "[^\n]+" lines "${listing}")
  foreach(line IN LISTS lines)
    string(SUBSTRING "${line}" 17 1 kind)
    string(SUBSTRING "${line}" 19 -1 name)
    set("${prefix}.${name}" "${kind}")
  endforeach()
  set(${prefix}_names "${lines}")
  list(TRANSFORM ${prefix}_names REPLACE "^[0-9a-f]+ . " "")
endmacro()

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

read_defined_symbols(${EXECUTABLE} executable)
if(NOT DEFINED "executable._ZN2sw7Runtime7currentEv")
  list(APPEND problems "the executable exports none of the engine's symbols: the module cannot reach them")
endif()
# A strong definition (T, D, B, R) in the module of a name the executable defines too is a second
# copy; a weak one (an inline function, a template, their statics) the loader binds to the
# executable's. The linker's own markers are in both.
read_defined_symbols(${MODULE} module)
set(markers _init _fini _edata _end __bss_start)
set(count 0)
foreach(name IN LISTS module_names)
  if("${module.${name}}" MATCHES "^[TDBRG]$")
    math(EXPR count "${count} + 1")
    if(DEFINED "executable.${name}" AND NOT name IN_LIST markers)
      list(APPEND problems "the module has its own copy of ${name}")
    endif()
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "the front end is not kept apart:\n${text}")
endif()
message(STATUS "the executable needs: ${executable_needs}\nthe module needs: ${module_needs}\n"
               "of the module's ${count} strong symbols, none is also the executable's")
