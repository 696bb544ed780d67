# Runs majlis on a script without a display and checks its exit code, what it
# printed and the files it wrote.
#   -DMAJLIS=path -DSCRIPT=path -DEXPECT_EXIT=0|1 [-DSTART=--table] [-DEXPECT_OUTPUT=regex]
#   [-DEXPECT_FILES=a;b], in the working directory the session has to itself.
foreach(f IN LISTS EXPECT_FILES)
  file(REMOVE ${f})
endforeach()
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
# No servers: nothing listens on port 9 of loopback, so online and account actions fail at once.
set(ENV{MAJLIS_ROOM_SERVER} ws://127.0.0.1:9)
set(ENV{MAJLIS_BACKEND_URL} http://127.0.0.1:9)
# Each run starts from no preferences, as on a first launch.
set(data ${CMAKE_CURRENT_BINARY_DIR}/data)
file(REMOVE_RECURSE ${data})
set(ENV{XDG_DATA_HOME} ${data})
execute_process(COMMAND ${MAJLIS} --seed 7 ${START} --script ${SCRIPT}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXPECT_EXIT)
  message(FATAL_ERROR "majlis exited with ${code}, wanted ${EXPECT_EXIT}\n${err}")
endif()
if(EXPECT_OUTPUT AND NOT "${out}${err}" MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "majlis did not print '${EXPECT_OUTPUT}'\n${err}")
endif()
# The debug log goes to the data directory; the terminal stays quiet without --verbose.
set(log ${data}/majlis/majlis.log)
if(NOT EXISTS ${log})
  message(FATAL_ERROR "majlis wrote no debug log at ${log}")
endif()
file(READ ${log} logText)
if(NOT logText MATCHES "Offline = True")
  message(FATAL_ERROR "the debug log lacks the table's lines")
endif()
if(out MATCHES "Offline = ")
  message(FATAL_ERROR "majlis printed its debug log on stdout without --verbose")
endif()
foreach(f IN LISTS EXPECT_FILES)
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "majlis did not write ${f}")
  endif()
endforeach()
