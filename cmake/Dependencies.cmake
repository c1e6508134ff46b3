# The well-kept libraries the build uses, from Debian's packages
# (tools/install-deps.sh): zlib (static, for mingw too) and nlohmann-json.

if(WIN32)
  # launcher.exe imports only Windows' own DLLs: the archive, not zlib1.dll.
  set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB REQUIRED)

# nlohmann-json is header-only. Debian installs it for the build machine; the
# cross build sees only mingw's own tree, so it gets a folder holding just
# that one library's headers (never the whole of /usr/include).
if(CMAKE_CROSSCOMPILING)
  find_path(NLOHMANN_JSON_ROOT nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT NLOHMANN_JSON_ROOT)
    message(FATAL_ERROR "nlohmann/json.hpp not found (package nlohmann-json3-dev)")
  endif()
  set(json_include ${CMAKE_BINARY_DIR}/third-party-include)
  file(MAKE_DIRECTORY ${json_include})
  file(CREATE_LINK ${NLOHMANN_JSON_ROOT}/nlohmann ${json_include}/nlohmann SYMBOLIC)
  add_library(nlohmann_json INTERFACE)
  target_include_directories(nlohmann_json SYSTEM INTERFACE ${json_include})
  add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
else()
  find_package(nlohmann_json 3 REQUIRED)
endif()
