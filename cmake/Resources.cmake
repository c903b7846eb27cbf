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
