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
    share/man/sk/man1/torvik.1.gz
    share/man/sk/man1/torvik-calc.1.gz
    share/doc/torvik/copyright
    share/doc/torvik/changelog.gz)
  if(NOT EXISTS ${STAGE}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
message(STATUS "installed layout complete")

# No run path: the programs find their libraries where the system keeps them,
# not first in the installation's folders.
foreach(program torvik torvik-calc)
  file(READ_ELF ${STAGE}/bin/${program} RUNPATH runpath RPATH rpath)
  if(runpath OR rpath)
    message(FATAL_ERROR "bin/${program} carries a run path: ${runpath}${rpath}")
  endif()
endforeach()

# The installed program answers --version without a display.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                        ${STAGE}/bin/torvik --version
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_QUIET)
if(NOT status EQUAL 0 OR NOT out MATCHES "^torvik [0-9.]+\n$")
  message(FATAL_ERROR "bin/torvik --version: status ${status}, output: ${out}")
endif()

# man finds each page in its language, English by default, and renders it
# without a warning, also where the terminal has no Slovak letters.
if(MAN)
  foreach(program torvik torvik-calc)
    foreach(case "C.UTF-8;;SYNOPSIS" "C;;SYNOPSIS" "C.UTF-8;-L;sk;POUŽITIE")
      list(POP_BACK case heading)
      list(POP_FRONT case locale)
      # MANPATH, not -M: man looks in the language's folder only on its path.
      execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=${locale} MANWIDTH=80 MANPAGER=cat MANROFFSEQ=
                              MANPATH=${STAGE}/share/man ${MAN} --warnings ${case} ${program}
                      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
      if(NOT status EQUAL 0 OR NOT err STREQUAL "" OR NOT out MATCHES "\n${heading}\n")
        list(JOIN case " " options)
        message(FATAL_ERROR "man ${options} ${program} (LC_ALL=${locale}): status ${status}\n${err}${out}")
      endif()
      if(locale STREQUAL "C" AND out MATCHES "\\?")
        message(FATAL_ERROR "man ${program} (LC_ALL=C) shows characters it cannot write:\n${out}")
      endif()
    endforeach()
  endforeach()
  message(STATUS "manual pages found and rendered in English and Slovak")
endif()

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
