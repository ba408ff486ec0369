# Every place that states the program's version states the one of
# project(): the newest entry of the upstream changelog and of the AppStream
# releases, and the upstream part of the Debian package's version.
cmake_minimum_required(VERSION 3.25)
foreach(case
    "packaging/changelog;^torvik \\(([^)]+)\\)"
    "debian/changelog;^torvik \\(([^-)]+)-[^-)]+\\)"
    "res/desktop/sk.torvik.torvik.metainfo.xml;<release version=\"([^\"]+)\"")
  list(GET case 0 file)
  list(GET case 1 regex)
  file(READ ${SOURCE_DIR}/${file} text)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "${file}: no version found (${regex})")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "${file} says version ${CMAKE_MATCH_1}, the program is ${VERSION}")
  endif()
endforeach()
message(STATUS "version ${VERSION} everywhere")
