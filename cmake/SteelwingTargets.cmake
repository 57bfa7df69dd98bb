# Shared compile settings for every Steelwing target.
add_library(steelwing_options INTERFACE)
target_compile_options(steelwing_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Wunused -Woverloaded-virtual -Wconversion -Wsign-conversion -Wnull-dereference
  -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough -Werror)
target_include_directories(steelwing_options INTERFACE ${CMAKE_SOURCE_DIR})
if(STEELWING_FUZZ)
  # Everything is instrumented for the fuzzer and checked by the sanitizers. Warnings stay on but
  # do not stop this build: the gcc builds hold the line on them.
  target_compile_options(steelwing_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined -Wno-error)
  target_link_options(steelwing_options INTERFACE -fsanitize=address,undefined)
elseif(STEELWING_SANITIZE)
  target_compile_options(steelwing_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(steelwing_options INTERFACE -fsanitize=address,undefined)
endif()

# A layer library. Components register themselves from static initialisers, so anything that
# links a layer takes the whole archive (see steelwing_link_layers).
# Lower layers it depends on are linked whole as well, so that an executable linking layers whole
# never sees the same library both plain and whole.
function(steelwing_layer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC steelwing_options)
  foreach(dep IN LISTS ARG_DEPENDS)
    if(dep MATCHES "^steelwing_")
      target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    else()
      target_link_libraries(${name} PUBLIC ${dep})
    endif()
  endforeach()
endfunction()

# Links layer libraries so that every component's registration is kept.
function(steelwing_link_layers target)
  foreach(layer IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
  endforeach()
endfunction()
