# The layers of the game's code and what each may use. DEADSHIFT_LAYERS lists them bottom to
# top (a layer comes after every layer it uses, so the graph has no cycle); DEADSHIFT_USES_<layer>
# names the layers it uses directly. A layer may include what it uses and, through them, what
# they use; its library (deadshift_<layer>) links only the layers it uses. This is the one place
# the graph is written: the include-direction test reads it too.
#
# The graph as the includes have it: the cars' catalogue sets up the car physics; the race uses
# the world's looks (and the cars and stages below them) but neither the game's root nor the
# menu: it is handed the game's records (RaceRecords) and reads its world's configuration; the
# adverts use the stand-in SDKs but not the web service; the menu screens sit on the game's root.
#
# A folder in the list that does not exist yet, or holds no sources, is an empty layer: its
# library is an interface that forwards to what it uses. A new .cpp anywhere under a layer folder
# is built without touching CMake. A folder's own CMakeLists.txt, when it has one, only adds to
# its library (private dependencies, definitions) or builds the folder's executable from its
# main.cpp, which is never part of the library.
set(DEADSHIFT_LAYERS
  engine          # our small game engine
  vehiclephysics  # the vehicle physics package
  sdk             # stand-ins for the advertising and store-review SDKs
  core            # the game's base: save store facade, configuration, constants, texts
  vehicles        # vehicle catalogue, parameters, shift zones, difficulty
  progression     # stages, progress, wallet, quests, tutorial, results, the catalogue check
  presentation    # audio manager, UI effects, the world's looks
  online          # web service client, identity, backup, presents, version check
  ads             # adverts and review
  game            # the root singleton and the boot, message boxes
  screens         # the top scene and every dialog
  race            # the race scene
  app             # the executable, its command line, the one component registration
)
set(DEADSHIFT_USES_engine)
set(DEADSHIFT_USES_vehiclephysics engine)
set(DEADSHIFT_USES_sdk engine)
set(DEADSHIFT_USES_core engine)
set(DEADSHIFT_USES_vehicles core vehiclephysics)
set(DEADSHIFT_USES_progression vehicles)
set(DEADSHIFT_USES_presentation progression)
set(DEADSHIFT_USES_online progression)
set(DEADSHIFT_USES_ads core sdk)
set(DEADSHIFT_USES_game ads online presentation)
set(DEADSHIFT_USES_screens game)
set(DEADSHIFT_USES_race presentation)
set(DEADSHIFT_USES_app race screens)

# Development builds make each layer a shared library, and an executable is not linked again
# when only a library it uses changed: an edit inside a layer relinks that one library, and a
# header change relinks only what includes it. A release build (a configuration file without
# DEVELOPMENT_BUILD = true) links every layer statically into the game.
if(DEADSHIFT_DEVELOPMENT_BUILD)
  set(shared_default ON)
else()
  set(shared_default OFF)
endif()
option(DEADSHIFT_SHARED_LAYERS "Build each layer as a shared library (development builds)" ${shared_default})
if(DEADSHIFT_SHARED_LAYERS)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
  # Made before this file is read, and linked into the core layer.
  set_target_properties(deadshift_buildconfig PROPERTIES POSITION_INDEPENDENT_CODE ON)
  # Calls inside a library may still be inlined, as in the static build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fno-semantic-interposition)
  endif()
  # The debug information goes to a .dwo file beside each object: objects are written faster
  # and the linker does not copy it (gdb reads it where it lies).
  add_compile_options($<$<CONFIG:RelWithDebInfo,Debug>:-gsplit-dwarf>)
endif()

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
  Credits Story VersionUp Present RaceResult Gallery WorldGallery Garage Quest Leaderboard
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

# Builds one library per layer, bottom to top, each linking the layers it uses.
# DEADSHIFT_TOP_LAYER names the topmost one (everything the game has).
macro(deadshift_add_layers)
  deadshift_check_top_level_folders()
  set(defined_layers "")
  foreach(layer IN LISTS DEADSHIFT_LAYERS)
    set(target deadshift_${layer})
    foreach(used IN LISTS DEADSHIFT_USES_${layer})
      if(NOT used IN_LIST defined_layers)
        message(FATAL_ERROR "cmake/Layers.cmake: ${layer} uses ${used}, which is not listed before it in "
                            "DEADSHIFT_LAYERS (a layer comes after every layer it uses)")
      endif()
    endforeach()
    list(TRANSFORM DEADSHIFT_USES_${layer} PREPEND deadshift_ OUTPUT_VARIABLE used_targets)
    deadshift_collect_sources(layer_sources ${layer})
    list(REMOVE_ITEM layer_sources "${CMAKE_SOURCE_DIR}/${layer}/main.cpp")
    if(layer_sources)
      if(DEADSHIFT_SHARED_LAYERS)
        add_library(${target} SHARED ${layer_sources})
        # A layer that calls into one it does not link fails here, not when a program loads it.
        # (The sanitizers' runtime lives in the executables, so their builds leave it out.)
        if(NOT (DEADSHIFT_SANITIZE OR DEADSHIFT_FUZZ OR DEADSHIFT_TSAN OR CMAKE_BUILD_TYPE STREQUAL "Debug"))
          target_link_options(${target} PRIVATE -Wl,--no-undefined)
        endif()
      else()
        add_library(${target} STATIC ${layer_sources})
      endif()
      target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
      target_link_libraries(${target} PUBLIC ${used_targets})
    else()
      add_library(${target} INTERFACE)
      target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
      target_link_libraries(${target} INTERFACE ${used_targets})
    endif()
    if(EXISTS "${CMAKE_SOURCE_DIR}/${layer}/CMakeLists.txt")
      add_subdirectory(${layer})
    endif()
    list(APPEND defined_layers ${layer})
  endforeach()
  list(GET DEADSHIFT_LAYERS -1 top)
  set(DEADSHIFT_TOP_LAYER deadshift_${top})
endmacro()

# The layer libraries that the given sources include ("race/..." → deadshift_race), following
# the tests' shared helpers ("support/X.h", with its X.cpp when there is one), the fixtures of
# other test folders, and the headers of tools and fuzz targets. Sets out_var to
# the libraries and out_sources to the helper sources the files need, and makes CMake read the
# files again when one changes, so a new include is linked without touching CMake.
function(deadshift_layers_included out_var out_sources)
  set(queue ${ARGN})
  set(seen "")
  set(layers "")
  set(helpers "")
  while(queue)
    list(POP_FRONT queue file)
    if(file IN_LIST seen OR NOT EXISTS "${file}")
      continue()
    endif()
    list(APPEND seen "${file}")
    set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "\"(([^\"/]+)/[^\"]*)\"")
        continue()
      endif()
      set(path "${CMAKE_MATCH_1}")
      set(top "${CMAKE_MATCH_2}")
      if(top IN_LIST DEADSHIFT_LAYERS)
        list(APPEND layers deadshift_${top})
        # Another test folder's fixture ("race/RaceSceneFixture.h" from tests/race/).
        list(APPEND queue "${CMAKE_SOURCE_DIR}/tests/${path}")
      elseif(top STREQUAL "support")
        set(header "${CMAKE_SOURCE_DIR}/tests/${path}")
        list(APPEND queue "${header}")
        string(REGEX REPLACE "\\.h$" ".cpp" helper "${header}")
        if(NOT helper STREQUAL header AND EXISTS "${helper}")
          list(APPEND queue "${helper}")
          list(APPEND helpers "${helper}")
        endif()
      elseif(top IN_LIST DEADSHIFT_LAYER_USERS)
        list(APPEND queue "${CMAKE_SOURCE_DIR}/${path}")  # a tool's or a fuzz target's header
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES layers)
  list(REMOVE_DUPLICATES helpers)
  set(${out_var} ${layers} PARENT_SCOPE)
  set(${out_sources} ${helpers} PARENT_SCOPE)
endfunction()
