# The well-kept libraries the build uses, from Debian's packages
# (tools/install-deps.sh): zlib (static, for mingw too) and nlohmann-json.

# zlib's archive everywhere: launcher.exe imports only Windows' own DLLs (not
# zlib1.dll), and the release tarball's launcher-check, which unpacks the
# launcher's words, needs only the C library (not libz.so).
set(ZLIB_USE_STATIC_LIBS ON)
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

# libisofs writes and reads the disc images of launcher-check --image (Linux
# only). Linked from Debian's archives with the libraries it needs (libjte,
# bzip2, libacl, zlib): the release tarball's launcher-check then needs only
# the C library (libisofs-dev, libjte-dev, libbz2-dev, libacl1-dev, zlib1g-dev).
if(NOT WIN32)
  find_package(Threads REQUIRED)
  find_path(LIBISOFS_INCLUDE_DIR libisofs/libisofs.h)
  if(NOT LIBISOFS_INCLUDE_DIR)
    message(FATAL_ERROR "libisofs/libisofs.h not found (package libisofs-dev)")
  endif()
  set(libisofs_archives)
  foreach(name isofs jte bz2 acl z)
    find_library(LIBISOFS_ARCHIVE_${name} NAMES lib${name}.a)
    if(NOT LIBISOFS_ARCHIVE_${name})
      message(FATAL_ERROR "lib${name}.a not found: libisofs is linked with its libraries' archives "
        "(packages libisofs-dev libjte-dev libbz2-dev libacl1-dev zlib1g-dev)")
    endif()
    list(APPEND libisofs_archives ${LIBISOFS_ARCHIVE_${name}})
  endforeach()
  add_library(libisofs_static INTERFACE)
  target_include_directories(libisofs_static SYSTEM INTERFACE ${LIBISOFS_INCLUDE_DIR})
  target_link_libraries(libisofs_static INTERFACE ${libisofs_archives} Threads::Threads)
endif()
