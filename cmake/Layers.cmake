# The layers of the game's code, bottom to top. A folder includes only folders below it in
# this list, and its library (deadshift_<folder>) links only the layer right below it, which
# brings everything further down. This list is the one place the order is written: the
# include-direction test reads it too.
#
# A folder in the list that does not exist yet, or holds no sources, is an empty layer: its
# library is an interface that forwards to the layer below, so linking deadshift_race works
# before race/ has a file. A new .cpp anywhere under a layer folder is built without touching
# CMake. A folder's own CMakeLists.txt, when it has one, only adds to its library (private
# dependencies, definitions) or builds the folder's executable from its main.cpp, which is
# never part of the library.
set(DEADSHIFT_LAYERS
  engine          # our small game engine
  vehiclephysics  # the vehicle physics package
  sdk             # stand-ins for the advertising and store-review SDKs
  core            # the game's base: save store facade, configuration, constants, texts
  vehicles        # vehicle catalogue, parameters, shift zones, difficulty
  progression     # stages, progress, wallet, quests, tutorial, results
  presentation    # audio manager, UI effects, the world's looks
  online          # web service client, identity, backup, presents, version check
  ads             # adverts and review
  game            # the root singleton and the boot, message boxes
  screens         # the top scene and every dialog
  race            # the race scene
  app             # the executable, its command line, the one component registration
)

# The same, one level down, for the packages with subfolders of their own. "." stands for the files
# that sit directly in the package folder. A subfolder not listed fails the include test.
set(DEADSHIFT_ENGINE_LAYERS
  util math log time crypto resources prefs render text platform net  # no scene objects
  tasks           # coroutine tasks, keyed by their owner's life
  scene           # objects, components, the world and its frame, templates
  audio physics tween ui render3d  # what a world runs and draws
  app frontend registration playscript
)
set(DEADSHIFT_VEHICLEPHYSICS_LAYERS
  .               # the physics itself: engine, clutch, gearbox, wheels, body
  components      # the package on the engine's objects
  dashboard sound
  registration    # the package's component types by name
)
# The screens: shared parts and the menu's services at the bottom, each dialog above what it
# opens, the menu scene above its dialogs, the registration and the services' wiring on top.
# No screen file sits directly in screens/.
set(DEADSHIFT_SCREENS_LAYERS
  Common          # dialog effects, the menu's services (the header), carousel directions
  Credits Story VersionUp Present RaceResult Gallery WorldGallery Garage Quest
  Option          # opens the credits
  TopScene        # opens the garage, the quests and the story
  CloudBackup     # goes back to the options and the menu
  Registration    # the screens' component types and the wiring of the menu's services
)
set(DEADSHIFT_LAYERED_PACKAGES engine vehiclephysics screens)

# Folders that use the layers without being one: they may include any layer, no layer
# includes them.
set(DEADSHIFT_LAYER_USERS tools tests bench fuzz)

# Top-level folders of the tree that hold no code of the game's own.
set(DEADSHIFT_NON_CODE_FOLDERS cmake config docs resources scripts)

# Every top-level folder with C++ in it must be a layer or a user of the layers; a new one
# fails here instead of being built by nobody.
function(deadshift_check_top_level_folders)
  file(GLOB entries RELATIVE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/*")
  foreach(entry IN LISTS entries)
    set(path "${CMAKE_SOURCE_DIR}/${entry}")
    if(NOT IS_DIRECTORY "${path}" OR entry MATCHES "^\\." OR EXISTS "${path}/CMakeCache.txt"
       OR path STREQUAL CMAKE_BINARY_DIR OR entry MATCHES "^build")
      continue()
    endif()
    if(entry IN_LIST DEADSHIFT_LAYERS OR entry IN_LIST DEADSHIFT_LAYER_USERS
       OR entry IN_LIST DEADSHIFT_NON_CODE_FOLDERS)
      continue()
    endif()
    file(GLOB_RECURSE code "${path}/*.cpp" "${path}/*.h")
    if(code)
      list(JOIN DEADSHIFT_LAYERS " → " order)
      message(FATAL_ERROR
        "The folder '${entry}/' holds code but is not a layer. Add it to DEADSHIFT_LAYERS in "
        "cmake/Layers.cmake at its place in the order (bottom to top: ${order}), or to "
        "DEADSHIFT_LAYER_USERS if it only uses the layers.")
    endif()
  endforeach()
endfunction()

# Builds one library per layer, bottom to top. DEADSHIFT_TOP_LAYER names the topmost one
# (everything the game has), for the tests, tools and benchmarks that need all of it.
macro(deadshift_add_layers)
  deadshift_check_top_level_folders()
  set(below "")
  foreach(layer IN LISTS DEADSHIFT_LAYERS)
    set(target deadshift_${layer})
    deadshift_collect_sources(layer_sources ${layer})
    list(REMOVE_ITEM layer_sources "${CMAKE_SOURCE_DIR}/${layer}/main.cpp")
    if(layer_sources)
      add_library(${target} STATIC ${layer_sources})
      target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
      if(below)
        target_link_libraries(${target} PUBLIC ${below})
      endif()
    else()
      add_library(${target} INTERFACE)
      target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
      if(below)
        target_link_libraries(${target} INTERFACE ${below})
      endif()
    endif()
    if(EXISTS "${CMAKE_SOURCE_DIR}/${layer}/CMakeLists.txt")
      add_subdirectory(${layer})
    endif()
    set(below ${target})
  endforeach()
  set(DEADSHIFT_TOP_LAYER ${below})
endmacro()
