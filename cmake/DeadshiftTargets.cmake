# Helpers that keep the per-folder CMakeLists files short.

# Adds a subdirectory only when it has a CMakeLists.txt (folders arrive one issue at a time).
function(deadshift_optional_subdirectory dir)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${dir})
  endif()
endfunction()

# Collects the .cpp files under the given folders (relative to the top of the source tree).
function(deadshift_collect_sources out_var)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()

# One GoogleTest executable per folder of tests/, run through CTest with the build's resources;
# its tests carry the executable's name as their label (ctest -L tests_online).
# It links the layer of the folder it tests (tests/race → deadshift_race) and the layers its
# files and their shared helpers include, plus ARGN; the helpers' sources are built into it.
function(deadshift_add_test_folder folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h")
  deadshift_layers_included(layers helpers ${sources} ${headers})
  if(folder IN_LIST DEADSHIFT_LAYERS)
    list(PREPEND layers deadshift_${folder})
  endif()
  set(target tests_${folder})
  add_executable(${target} ${sources} ${helpers})
  target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_compile_definitions(${target} PRIVATE DEADSHIFT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # In development builds a test program's own files are compiled at -O1: they drive the
  # layers, which keep -O2, and an engine header most of them include (engine/ui/Text.h) then
  # recompiles them about a third sooner. Release builds and benchmarks keep -O2 throughout.
  if(DEADSHIFT_SHARED_LAYERS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1>)
  endif()
  # SQLite too: tests open the save store's file themselves (the engine links it privately).
  target_link_libraries(${target} PRIVATE deadshift_test_support ${layers} SQLite::SQLite3 GTest::gtest GTest::gmock
                                          GTest::gtest_main ${ARGN})
  add_dependencies(${target} deadshift_resources)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    PROPERTIES LABELS ${target}
               ENVIRONMENT "DEADSHIFT_RESOURCES=${DEADSHIFT_RESOURCE_DIR};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;${DEADSHIFT_LSAN_OPTIONS}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# Every executable defined under the given folders (and their subfolders), in out_var.
function(deadshift_executables_under out_var)
  set(found)
  foreach(dir IN LISTS ARGN)
    if(NOT IS_ABSOLUTE "${dir}")
      set(dir "${CMAKE_SOURCE_DIR}/${dir}")
    endif()
    if(NOT EXISTS "${dir}/CMakeLists.txt")
      continue()
    endif()
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        list(APPEND found ${target})
      endif()
    endforeach()
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    if(subdirs)
      deadshift_executables_under(below ${subdirs})
      list(APPEND found ${below})
    endif()
  endforeach()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()
