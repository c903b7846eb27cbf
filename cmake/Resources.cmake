# The build's resource folder: resources/ copied into the build tree (plain catalogue sources,
# *.tsv, stay behind: the build writes their encrypted form), plus everything tools generate.
# Generators hang their targets on deadshift_resources with deadshift_add_resource_generator().

set(DEADSHIFT_RESOURCE_DIR "${CMAKE_BINARY_DIR}/resources")

add_custom_target(deadshift_resources ALL
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/resources -DDST=${DEADSHIFT_RESOURCE_DIR}
          -P ${CMAKE_SOURCE_DIR}/cmake/CopyResources.cmake
  COMMENT "Copying resources"
  VERBATIM)

function(deadshift_add_resource_generator target)
  add_dependencies(deadshift_resources ${target})
endfunction()

# A build-time generator that writes many files into the resource folder: runs TOOL with ARGS
# (and the LeakSanitizer options of sanitizer builds) whenever the tool's own sources (its
# folder) or one of DEPENDS change, remembered by a stamp file, and hangs the run on
# deadshift_resources. Linking the tool again (a library under it changed) does not run it:
# what it writes follows from its own code and its inputs.
#   deadshift_add_stamped_generator(NAME target TOOL exe COMMENT text
#                                   [ENV VAR=value...] [ARGS ...] [DEPENDS ...])
function(deadshift_add_stamped_generator)
  cmake_parse_arguments(GEN "" "NAME;TOOL;COMMENT" "ENV;ARGS;DEPENDS" ${ARGN})
  set(stamp "${CMAKE_BINARY_DIR}/${GEN_TOOL}.stamp")
  get_target_property(tool_dir ${GEN_TOOL} SOURCE_DIR)
  file(GLOB_RECURSE tool_sources CONFIGURE_DEPENDS "${tool_dir}/*.cpp" "${tool_dir}/*.h" "${tool_dir}/CMakeLists.txt")
  # The tool is built first ($<TARGET_FILE> below is a target-level dependency only).
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -E env ${GEN_ENV} "${DEADSHIFT_LSAN_OPTIONS}" $<TARGET_FILE:${GEN_TOOL}> ${GEN_ARGS}
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS ${tool_sources} ${GEN_DEPENDS}
    COMMENT "${GEN_COMMENT}"
    VERBATIM)
  add_custom_target(${GEN_NAME} DEPENDS "${stamp}")
  add_dependencies(${GEN_NAME} ${GEN_TOOL})
  deadshift_add_resource_generator(${GEN_NAME})
endfunction()
