# Builds the Debian package; checks its dependencies (the fonts the fixed
# layouts were drawn for, Qt, and the package that holds Qt's X11 platform
# plugin, without which no window opens), that it recommends Qt's Wayland
# platform, and its contents; then unpacks it and
# starts the program from the unpacked tree (run_probe.cmake).
cmake_minimum_required(VERSION 3.25)   # policies of today for list()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT}
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${log}")
endif()
file(GLOB debs ${OUT}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb, found: ${debs}")
endif()
execute_process(COMMAND ${DPKG_DEB} -f ${debs} Depends OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE)
message(STATUS "package: ${debs}\nDepends: ${depends}")

# Which package holds the X11 platform plugin depends on the release
# (libqt6gui6 in Debian 12); ask dpkg rather than guess.
execute_process(COMMAND dpkg-query -S ${XCB_PLUGIN}
                RESULT_VARIABLE status OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 OR NOT owner MATCHES "^([^:,]+)")
  message(FATAL_ERROR "no package owns Qt's X11 platform plugin ${XCB_PLUGIN}")
endif()
set(xcb_package ${CMAKE_MATCH_1})
foreach(needed fonts-liberation tzdata libqt6widgets6 ${xcb_package})
  if(NOT ", ${depends}" MATCHES ", ${needed}( |,|$)")
    message(FATAL_ERROR "the package does not depend on ${needed}: ${depends}")
  endif()
endforeach()

# Qt's Wayland platform, so a Wayland desktop runs the program natively.
execute_process(COMMAND ${DPKG_DEB} -f ${debs} Recommends OUTPUT_VARIABLE recommends
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT ", ${recommends}" MATCHES ", qt6-wayland( |,|$)")
  message(FATAL_ERROR "the package does not recommend qt6-wayland: ${recommends}")
endif()

execute_process(COMMAND ${DPKG_DEB} -c ${debs} OUTPUT_VARIABLE contents)
foreach(file
    usr/bin/torvik
    usr/bin/torvik-calc
    usr/share/torvik/Torvik.hlp
    usr/share/applications/${APP_ID}.desktop
    usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
    usr/share/man/man1/torvik.1.gz
    usr/share/man/man1/torvik-calc.1.gz
    usr/share/man/sk/man1/torvik.1.gz
    usr/share/man/sk/man1/torvik-calc.1.gz
    usr/share/doc/torvik/copyright
    usr/share/bash-completion/completions/torvik-calc)
  if(NOT contents MATCHES "\\./${file}\n")
    message(FATAL_ERROR "${file} missing from the package")
  endif()
endforeach()

set(root ${OUT}/root)
execute_process(COMMAND ${DPKG_DEB} -x ${debs} ${root} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed: ${status}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/run_probe.cmake)
torvik_run_probe(${root}/usr ${APP_ID} ${PROBE_DIR})
