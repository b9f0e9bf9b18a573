# Run at every build (cmake -P): writes the revision header from
# `git describe`, touching it only when the text changes, so that a build
# with nothing new recompiles nothing.
#   -DSOURCE_DIR=<repository> -DOUTPUT=<header>
execute_process(COMMAND git describe --always --dirty
                WORKING_DIRECTORY "${SOURCE_DIR}"
                OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE result ERROR_QUIET)
if(NOT result EQUAL 0 OR revision STREQUAL "")
  set(revision "desarrollo")
endif()
set(text "// Generated at build time from git describe.\n#pragma once\n#define NORVALE_REVISION \"${revision}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" current)
  if(current STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${text}")
