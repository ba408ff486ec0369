# Checks that every file of the staged installation (stage_install.cmake,
# under a prefix other than the configured one) lands where the desktop, man
# and the help engine look for it, and starts the installed program there
# (run_probe.cmake).
cmake_minimum_required(VERSION 3.25)   # policies of today for list()
set(icons share/icons/hicolor/scalable/apps/${APP_ID}.svg)
foreach(size 32 48 64 128 256)
  list(APPEND icons share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(file
    bin/torvik
    bin/torvik-calc
    share/torvik/Torvik.hlp
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    ${icons}
    share/man/man1/torvik.1.gz
    share/man/man1/torvik-calc.1.gz
    share/doc/torvik/copyright
    share/doc/torvik/changelog.gz)
  if(NOT EXISTS ${STAGE}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
message(STATUS "installed layout complete")

include(${CMAKE_CURRENT_LIST_DIR}/run_probe.cmake)
torvik_run_probe(${STAGE} ${APP_ID} ${PROBE_DIR})

# The installed desktop entry, metainfo and icons fit together.
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate-tree --pedantic --no-net ${STAGE}
                  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT status EQUAL 0 OR log MATCHES "[EWIP]: ")
    message(FATAL_ERROR "appstreamcli validate-tree:\n${log}")
  endif()
endif()
