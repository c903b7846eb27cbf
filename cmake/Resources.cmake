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
# (and the LeakSanitizer options of sanitizer builds) whenever the tool or one of DEPENDS
# changes, remembered by a stamp file, and hangs the run on deadshift_resources.
#   deadshift_add_stamped_generator(NAME target TOOL exe COMMENT text
#                                   [ENV VAR=value...] [ARGS ...] [DEPENDS ...])
function(deadshift_add_stamped_generator)
  cmake_parse_arguments(GEN "" "NAME;TOOL;COMMENT" "ENV;ARGS;DEPENDS" ${ARGN})
  set(stamp "${CMAKE_BINARY_DIR}/${GEN_TOOL}.stamp")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -E env ${GEN_ENV} "${DEADSHIFT_LSAN_OPTIONS}" $<TARGET_FILE:${GEN_TOOL}> ${GEN_ARGS}
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS ${GEN_TOOL} ${GEN_DEPENDS}
    COMMENT "${GEN_COMMENT}"
    VERBATIM)
  add_custom_target(${GEN_NAME} DEPENDS "${stamp}")
  deadshift_add_resource_generator(${GEN_NAME})
endfunction()
