# Signed programs in the release zip: given a PKCS#12 file (and the file
# holding its password), the installed launcher.exe and launcher-check.exe
# are signed with osslsigncode (Authenticode, SHA-256; optionally
# time-stamped) and verified, after the build and its size checks, in the
# package's staging folder: the signature is appended, the program itself is
# unchanged. Without a certificate the release is unsigned, as before, and
# the build says so.
set(LAUNCHER_SIGN_PKCS12 "" CACHE FILEPATH "PKCS#12 file (certificate and key) that signs the release's programs")
set(LAUNCHER_SIGN_PASSWORD_FILE "" CACHE FILEPATH "File holding the PKCS#12 file's password (never the password itself)")
set(LAUNCHER_SIGN_TIMESTAMP_URL "" CACHE STRING "RFC 3161 time-stamp server for the signatures (none: not time-stamped)")
set(LAUNCHER_SIGN_CA_FILE "" CACHE FILEPATH "Certificates the signatures and time stamps are verified against (none: the system's roots)")

if(LAUNCHER_SIGN_PKCS12)
  foreach(file LAUNCHER_SIGN_PKCS12 LAUNCHER_SIGN_PASSWORD_FILE LAUNCHER_SIGN_CA_FILE)
    if(${file} AND NOT EXISTS "${${file}}")
      message(FATAL_ERROR "${file}: ${${file}} does not exist")
    endif()
  endforeach()
  find_program(LAUNCHER_OSSLSIGNCODE osslsigncode)
  if(NOT LAUNCHER_OSSLSIGNCODE)
    message(FATAL_ERROR "LAUNCHER_SIGN_PKCS12 is set, but osslsigncode is not installed (package osslsigncode)")
  endif()
  set(LAUNCHER_SIGNED_PROGRAMS "$<TARGET_FILE_NAME:launcher>;$<TARGET_FILE_NAME:launcher-check>")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/SignInstalled.cmake.in ${CMAKE_BINARY_DIR}/sign-installed.cmake.in @ONLY)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/sign-installed.cmake INPUT ${CMAKE_BINARY_DIR}/sign-installed.cmake.in)
  install(SCRIPT ${CMAKE_BINARY_DIR}/sign-installed.cmake)
  if(LAUNCHER_SIGN_TIMESTAMP_URL)
    set(stamped ", time-stamped by ${LAUNCHER_SIGN_TIMESTAMP_URL}")
  else()
    set(stamped ", not time-stamped")
  endif()
  message(STATUS "Release: launcher.exe and launcher-check.exe are signed with ${LAUNCHER_SIGN_PKCS12}${stamped}")
else()
  message(STATUS "Release: launcher.exe and launcher-check.exe are NOT signed (no LAUNCHER_SIGN_PKCS12 given)")
  install(CODE "message(STATUS \"Not signed: launcher.exe and launcher-check.exe (no LAUNCHER_SIGN_PKCS12 given)\")")
endif()
