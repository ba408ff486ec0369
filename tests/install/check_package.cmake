# Builds the Debian package the Debian way (dpkg-buildpackage on a copy of
# the source, without its tests: the other tiers run them), then checks what
# it holds: its version is the program's, its dependencies (the fonts the
# fixed layouts were drawn for, Qt, and the package that holds Qt's X11
# platform plugin, without which no window opens), that it recommends Qt's
# Wayland platform, its files and its debug symbols; then unpacks it and
# starts the program from the unpacked tree (run_probe.cmake).
cmake_minimum_required(VERSION 3.25)   # policies of today for list()

# The copy is always at the same path, so that ccache finds what an earlier
# run compiled. Tracked files and new ones, as git archive would have them
# once committed; no build folder.
set(source ${OUT}/torvik-${VERSION})
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${source})
execute_process(COMMAND sh -c "git ls-files -z --cached --others --exclude-standard |
                               tar --null --files-from=- --ignore-failed-read -cf - | tar -xf - -C \"$0\""
                        ${source}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE status ERROR_VARIABLE log)
if(NOT status EQUAL 0 OR NOT EXISTS ${source}/debian/rules)
  message(FATAL_ERROR "copying the source failed: ${log}")
endif()

# debhelper sets its own HOME: ccache is told where its cache and settings are.
set(ccache_env)
find_program(CCACHE ccache)
if(CCACHE)
  execute_process(COMMAND ${CCACHE} -k cache_dir OUTPUT_VARIABLE cache_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
  list(APPEND ccache_env CCACHE_DIR=${cache_dir})
  if(EXISTS "$ENV{HOME}/.config/ccache/ccache.conf")
    list(APPEND ccache_env CCACHE_CONFIGPATH=$ENV{HOME}/.config/ccache/ccache.conf)
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ccache_env}
                        "DEB_BUILD_OPTIONS=nocheck parallel=2" DEB_BUILD_PROFILES=nocheck
                        dpkg-buildpackage -us -uc -b
                WORKING_DIRECTORY ${source} RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-buildpackage failed:\n${log}")
endif()
file(GLOB debs ${OUT}/torvik_*.deb)
file(GLOB dbgsyms ${OUT}/torvik-dbgsym_*.deb ${OUT}/torvik-dbgsym_*.ddeb)
file(GLOB changes ${OUT}/*.changes)
list(LENGTH debs count)
list(LENGTH dbgsyms dbgsym_count)
if(NOT count EQUAL 1 OR NOT dbgsym_count EQUAL 1 OR NOT changes)
  message(FATAL_ERROR "expected torvik and torvik-dbgsym, found: ${debs} ${dbgsyms} ${changes}")
endif()

# field(<out> <package> <field>)
function(field out package name)
  execute_process(COMMAND ${DPKG_DEB} -f ${package} ${name} OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The upstream part of the Debian version is the program's.
field(version ${debs} Version)
if(NOT version MATCHES "^${VERSION}-[0-9][.0-9a-z+~]*$")
  message(FATAL_ERROR "the package's version ${version} is not the program's ${VERSION} (debian/changelog)")
endif()

field(depends ${debs} Depends)
message(STATUS "package: ${debs}\nVersion: ${version}\nDepends: ${depends}")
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
field(recommends ${debs} Recommends)
if(NOT ", ${recommends}" MATCHES ", qt6-wayland( |,|$)")
  message(FATAL_ERROR "the package does not recommend qt6-wayland: ${recommends}")
endif()

# The debug symbols belong to this very package and version.
field(dbgsym_package ${dbgsyms} Package)
field(dbgsym_depends ${dbgsyms} Depends)
if(NOT dbgsym_package STREQUAL "torvik-dbgsym" OR NOT dbgsym_depends STREQUAL "torvik (= ${version})")
  message(FATAL_ERROR "debug symbols: ${dbgsym_package}, Depends: ${dbgsym_depends}")
endif()

execute_process(COMMAND ${DPKG_DEB} -c ${debs} OUTPUT_VARIABLE contents)
set(icons usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg)
foreach(size 32 48 64 128 256)
  list(APPEND icons usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(file
    usr/bin/torvik
    usr/bin/torvik-calc
    usr/share/torvik/Torvik.hlp
    usr/share/applications/${APP_ID}.desktop
    usr/share/metainfo/${APP_ID}.metainfo.xml
    ${icons}
    usr/share/man/man1/torvik.1.gz
    usr/share/man/man1/torvik-calc.1.gz
    usr/share/man/sk/man1/torvik.1.gz
    usr/share/man/sk/man1/torvik-calc.1.gz
    usr/share/doc/torvik/copyright
    usr/share/doc/torvik/changelog.gz
    usr/share/doc/torvik/changelog.Debian.gz
    usr/share/bash-completion/completions/torvik-calc)
  if(NOT contents MATCHES "\\./${file}\n")
    message(FATAL_ERROR "${file} missing from the package")
  endif()
endforeach()
# Nothing of the build: no test programs, benchmarks or static libraries.
if(contents MATCHES "\\./usr/(include|lib)/|\\.a\n|tests?[_/]|bench")
  message(FATAL_ERROR "the package holds files of the build:\n${contents}")
endif()

set(root ${OUT}/root)
execute_process(COMMAND ${DPKG_DEB} -x ${debs} ${root} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed: ${status}")
endif()
# The debug symbols are found by the build id of each program.
foreach(program torvik torvik-calc)
  execute_process(COMMAND readelf -n ${root}/usr/bin/${program} OUTPUT_VARIABLE notes)
  if(NOT notes MATCHES "Build ID: (..)([0-9a-f]+)")
    message(FATAL_ERROR "usr/bin/${program} has no build id")
  endif()
  execute_process(COMMAND ${DPKG_DEB} -c ${dbgsyms} OUTPUT_VARIABLE dbgsym_contents)
  if(NOT dbgsym_contents MATCHES "\\./usr/lib/debug/\\.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}\\.debug\n")
    message(FATAL_ERROR "no debug symbols for usr/bin/${program} (build id ${CMAKE_MATCH_1}${CMAKE_MATCH_2})")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/run_probe.cmake)
torvik_run_probe(${root}/usr ${APP_ID} ${PROBE_DIR})
