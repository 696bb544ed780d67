# A few seconds of one fuzzer, as a test: cmake -DFUZZER=<target>
# -DBUILD_DIR=<dir> [-DSECONDS=3] [-DSEED_TOOL=<target>] [-DSEED_DIR=<dir>] -P FuzzSmoke.cmake
# Without clang the run is skipped (the test matches "fuzz-smoke skipped").
if(NOT SECONDS)
  set(SECONDS 3)
endif()
find_program(CLANGXX clang++)
find_program(CLANGC clang)
if(NOT CLANGXX OR NOT CLANGC)
  message("fuzz-smoke skipped: clang is not installed")
  return()
endif()
get_filename_component(SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR} ABSOLUTE)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${rc}):\n${out}")
  endif()
endfunction()

if(NOT EXISTS ${BUILD_DIR}/CMakeCache.txt)
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -DCMAKE_BUILD_TYPE=RelWithDebInfo
      -DCMAKE_CXX_COMPILER=${CLANGXX} -DCMAKE_C_COMPILER=${CLANGC})
endif()
set(targets ${FUZZER})
if(SEED_TOOL)
  list(APPEND targets ${SEED_TOOL})
endif()
run(${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${targets})

set(corpus ${BUILD_DIR}/corpus/${FUZZER})
file(MAKE_DIRECTORY ${corpus})
if(SEED_TOOL)
  run(${BUILD_DIR}/${SEED_TOOL} ${corpus}/seed.sqlite)
endif()
if(SEED_DIR)
  file(GLOB seeds ${SEED_DIR}/*)
  file(COPY ${seeds} DESTINATION ${corpus})
endif()
run(${BUILD_DIR}/${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
    -artifact_prefix=${BUILD_DIR}/ ${corpus})
message("fuzz-smoke ${FUZZER}: ${SECONDS} s without a finding")
