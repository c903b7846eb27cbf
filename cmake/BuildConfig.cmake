# Reads the build configuration file and generates the one source file that holds its values.
# The values are checked here, so a release file with a wrong-length key fails the build.

file(STRINGS "${DEADSHIFT_CONFIG_FILE}" config_lines ENCODING UTF-8)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${DEADSHIFT_CONFIG_FILE}")

set(DEADSHIFT_CONFIG_KEYS
  WEB_API_HOST APP_ID STORE_PAGE_URL_TEMPLATE SUPPORT_MAIL PRIVACY_POLICY_URL
  AD_UNIT_ID_ANDROID_BANNER AD_UNIT_ID_ANDROID_INTERSTITIAL AD_UNIT_ID_ANDROID_REWARD
  AD_UNIT_ID_IOS_BANNER AD_UNIT_ID_IOS_INTERSTITIAL AD_UNIT_ID_IOS_REWARD
  TEST_AD_UNIT_ID_ANDROID_BANNER TEST_AD_UNIT_ID_ANDROID_INTERSTITIAL TEST_AD_UNIT_ID_ANDROID_REWARD
  TEST_AD_UNIT_ID_IOS_BANNER TEST_AD_UNIT_ID_IOS_INTERSTITIAL TEST_AD_UNIT_ID_IOS_REWARD
  SAVE_STORE_PASSWORD SAVE_STORE_SALT AES128_KEY AES128_IV REQUEST_SIGNATURE)

foreach(line IN LISTS config_lines)
  if(line MATCHES "^[ \t]*#" OR line MATCHES "^[ \t]*$")
    continue()
  endif()
  if(NOT line MATCHES "^[ \t]*([A-Z0-9_]+)[ \t]*=[ \t]*(.*[^ \t])[ \t]*$")
    message(FATAL_ERROR "${DEADSHIFT_CONFIG_FILE}: cannot read the line '${line}' (expected KEY = value)")
  endif()
  set(cfg_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

function(deadshift_require_config key pattern what)
  if(NOT DEFINED cfg_${key})
    message(FATAL_ERROR "${DEADSHIFT_CONFIG_FILE}: ${key} is missing")
  endif()
  if(NOT "${cfg_${key}}" MATCHES "${pattern}")
    message(FATAL_ERROR "${DEADSHIFT_CONFIG_FILE}: ${key} must be ${what}")
  endif()
endfunction()

foreach(key IN LISTS DEADSHIFT_CONFIG_KEYS)
  deadshift_require_config(${key} "." "set")
  # The values go into a C++ raw string; a quote or backslash would need escaping we do not want.
  if("${cfg_${key}}" MATCHES "[\"\\\\]")
    message(FATAL_ERROR "${DEADSHIFT_CONFIG_FILE}: ${key} must not contain quotes or backslashes")
  endif()
endforeach()
deadshift_require_config(SAVE_STORE_PASSWORD "^[A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9]$" "20 ASCII letters and digits")
deadshift_require_config(SAVE_STORE_SALT "^[A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9]$" "20 ASCII letters and digits")
deadshift_require_config(AES128_KEY "^[A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9]$" "16 ASCII letters and digits")
deadshift_require_config(AES128_IV "^[A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9]$" "16 ASCII letters and digits")
deadshift_require_config(REQUEST_SIGNATURE "^[!-~][!-~][!-~][!-~]$" "4 printable ASCII characters")

# DEVELOPMENT_BUILD is optional: a file that does not say so builds a release (production
# advertisement units).
if(NOT DEFINED cfg_DEVELOPMENT_BUILD)
  set(cfg_DEVELOPMENT_BUILD false)
endif()
deadshift_require_config(DEVELOPMENT_BUILD "^(true|false)$" "true or false")
set(DEADSHIFT_DEVELOPMENT_BUILD "${cfg_DEVELOPMENT_BUILD}")

set(DEADSHIFT_BUILD_CONFIG_CPP "${CMAKE_BINARY_DIR}/generated/BuildConfig.cpp")
configure_file("${CMAKE_SOURCE_DIR}/cmake/BuildConfig.cpp.in" "${DEADSHIFT_BUILD_CONFIG_CPP}" @ONLY)

# The configuration as a small library of its own, so that tools can use it without the game.
add_library(deadshift_buildconfig STATIC "${DEADSHIFT_BUILD_CONFIG_CPP}")
target_include_directories(deadshift_buildconfig PUBLIC "${CMAKE_SOURCE_DIR}")
target_compile_definitions(deadshift_buildconfig PRIVATE
  DEADSHIFT_VERSION_TEXT="${PROJECT_VERSION}")
