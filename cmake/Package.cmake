# The release: `cmake --build <dir> --target package`.
# Windows: pelorin-menu-<version>-win32.zip, whose folder is a ready menu:
# launcher.exe with the example start.ini and the targets it names, an
# autorun.inf for a DVD, launcher-check.exe and the README.
# Linux: pelorin-menu-<version>-linux-<processor>.tar.gz, launcher-check for
# the build machine and the README; made only by builds without the
# sanitizers (the test build keeps them, and its launcher-check with them).
set(CPACK_PACKAGE_NAME pelorin-menu)
set(CPACK_PACKAGE_VENDOR Pelorin)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Pelorin - Menu, a menu launcher for Windows install media")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)

if(WIN32)
  install(TARGETS launcher launcher-check RUNTIME DESTINATION .)
  include(${CMAKE_CURRENT_LIST_DIR}/Signing.cmake)
  install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/examples/start.ini ${CMAKE_SOURCE_DIR}/examples/skin-example.ini
    ${CMAKE_SOURCE_DIR}/examples/autorun.inf DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/examples/skins/sombre.bmp DESTINATION skins)
  install(FILES ${CMAKE_SOURCE_DIR}/examples/docs/guide.html DESTINATION docs)
  install(PROGRAMS $<TARGET_FILE:demo_setup> DESTINATION demo RENAME setup.exe)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME pelorin-menu-${PROJECT_VERSION}-win32)
  # What the package test unpacks (CPack's own variables change meaning once
  # it has made its source-package configuration).
  set(LAUNCHER_PACKAGE_ZIP ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip)
else()
  # Runs on other distributions' build machines too: the C++ runtime inside.
  target_link_options(launcher-check PRIVATE -static-libstdc++ -static-libgcc -Wl,--as-needed)
  install(TARGETS launcher-check RUNTIME DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION .)
  set(CPACK_GENERATOR TGZ)
  string(TOLOWER ${CMAKE_SYSTEM_PROCESSOR} processor)
  set(CPACK_PACKAGE_FILE_NAME pelorin-menu-${PROJECT_VERSION}-linux-${processor})
endif()
include(CPack)
