# Builds the fuzz targets in a build of their own with clang, so the gcc builds stay as they are:
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... [-DJOBS=N] -P build_fuzzers.cmake
find_program(CLANGXX NAMES clang++ clang++-14 REQUIRED)
if(NOT DEFINED JOBS)
  cmake_host_system_information(RESULT JOBS QUERY NUMBER_OF_LOGICAL_CORES)
  if(JOBS GREATER 6)
    set(JOBS 6)
  endif()
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G Ninja
    -DCMAKE_CXX_COMPILER=${CLANGXX} -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -gline-tables-only"
    -DSTEELWING_FUZZ=ON -DSTEELWING_TESTS=OFF -DSTEELWING_BENCHMARKS=OFF
  RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring the fuzz build failed")
endif()
set(targets scene_fuzzer build_files_fuzzer input_script_fuzzer saved_texts_fuzzer command_line_fuzzer save_file_fuzzer)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --parallel ${JOBS} --target ${targets} RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building the fuzz targets failed")
endif()
