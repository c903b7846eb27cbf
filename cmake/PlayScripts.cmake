# End-to-end play scripts under CTest: the real game, headless and fast, performs a script's
# steps (deadshift --play-script) with a save folder of its own that starts empty.
#
#   deadshift_add_play_script(NAME SCRIPT
#       [WINDOW]                        in a real window under xvfb-run, in real time (left
#                                       out where the machine has no xvfb-run)
#       [ARGS game options...]          e.g. --scene Gallery
#       [SAVE_FROM file]                the save starts as a copy of this file (a damaged save)
#       [EXPECT_SAVE "KEY=VALUE"...]    the save holds KEY with exactly VALUE afterwards
#                                       ("KEY~REGEX": with a value the expression matches;
#                                       CMake's expressions, without "|")
#       [EXPECT_NO_SAVE KEY...]         the save holds no KEY afterwards
#       [EXPECT_OUTPUT regex...]        standard output (print-text lines) matches each)
#       [EXPECT_REPLAY FILE...]         the save folder holds each run file (runs/S_001_EASY.run)
#                                       and deadshift --replay plays it to "same"
#       [RUN_AT_MOST BYTES]             each EXPECT_REPLAY file is at most that large
#
# The test is named play.NAME. It runs in build/play-scripts/NAME/: the script is copied
# there (so its FILE.fail.png and relative screenshots land in the build tree, never in the
# sources), and the save is build/play-scripts/NAME/save/, removed before every run. Keys are
# the save's plain keys, as deadshift-prefs shows them.
set(DEADSHIFT_PLAY_SCRIPT_RUNNER "${CMAKE_CURRENT_LIST_DIR}/RunPlayScript.cmake")

function(deadshift_add_play_script name script)
  cmake_parse_arguments(PARSE_ARGV 2 PLAY "WINDOW" "SAVE_FROM;RUN_AT_MOST" "ARGS;EXPECT_SAVE;EXPECT_NO_SAVE;EXPECT_OUTPUT;EXPECT_REPLAY")
  if(PLAY_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "deadshift_add_play_script(${name}): unknown arguments ${PLAY_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT IS_ABSOLUTE "${script}")
    set(script "${CMAKE_CURRENT_LIST_DIR}/${script}")
  endif()
  if(NOT EXISTS "${script}")
    message(FATAL_ERROR "deadshift_add_play_script(${name}): no script ${script}")
  endif()
  if(PLAY_SAVE_FROM AND NOT IS_ABSOLUTE "${PLAY_SAVE_FROM}")
    set(PLAY_SAVE_FROM "${CMAKE_CURRENT_LIST_DIR}/${PLAY_SAVE_FROM}")
  endif()
  set(window "")
  set(environment "DEADSHIFT_RESOURCES=${DEADSHIFT_RESOURCE_DIR}" "${DEADSHIFT_LSAN_OPTIONS}")
  if(PLAY_WINDOW)
    find_program(DEADSHIFT_XVFB_RUN xvfb-run)
    if(NOT DEADSHIFT_XVFB_RUN)
      message(STATUS "xvfb-run not found: the window play script ${name} is left out")
      return()
    endif()
    set(window "${DEADSHIFT_XVFB_RUN}")
    list(APPEND environment "SDL_AUDIODRIVER=dummy")
    # Mesa's software GL driver, loaded and unloaded by SDL, leaves blocks no suppression can
    # name (see app/CMakeLists.txt); the headless runs keep the leak check.
    if(DEADSHIFT_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
      list(APPEND environment "ASAN_OPTIONS=detect_leaks=0")
    endif()
  endif()
  # Lists travel to the runner joined by '|', since ';' would split the -D values.
  string(REPLACE ";" "|" args "${PLAY_ARGS}")
  string(REPLACE ";" "|" expect_save "${PLAY_EXPECT_SAVE}")
  string(REPLACE ";" "|" expect_no_save "${PLAY_EXPECT_NO_SAVE}")
  string(REPLACE ";" "|" expect_output "${PLAY_EXPECT_OUTPUT}")
  string(REPLACE ";" "|" expect_replay "${PLAY_EXPECT_REPLAY}")
  add_test(NAME play.${name}
    COMMAND "${CMAKE_COMMAND}"
      "-DGAME=$<TARGET_FILE:deadshift>"
      "-DPREFS_TOOL=$<TARGET_FILE:deadshift-prefs>"
      "-DSCRIPT=${script}"
      "-DWORK_DIR=${CMAKE_BINARY_DIR}/play-scripts/${name}"
      "-DWINDOW=${window}"
      "-DGAME_ARGS=${args}"
      "-DEXPECT_SAVE=${expect_save}"
      "-DEXPECT_NO_SAVE=${expect_no_save}"
      "-DEXPECT_OUTPUT=${expect_output}"
      "-DEXPECT_REPLAY=${expect_replay}"
      "-DRUN_AT_MOST=${PLAY_RUN_AT_MOST}"
      "-DSAVE_FROM=${PLAY_SAVE_FROM}"
      -P "${DEADSHIFT_PLAY_SCRIPT_RUNNER}")
  set_tests_properties(play.${name} PROPERTIES
    ENVIRONMENT "${environment}"
    LABELS play-script
    TIMEOUT 120)
endfunction()
