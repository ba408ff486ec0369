# torvik_run_probe(<prefix> <app_id> <probe_dir>): starts <prefix>/bin/torvik
# offscreen with the probe plug-in (probe/torvik_probe.cpp) and checks what it
# saw: F1 shows <prefix>/share/torvik/Torvik.hlp at its top, F1 on the
# highlighted menu item shows it at topic 1000, no message box, the window
# class and desktop id those of the installed desktop entry, and a clean end.
# The standard data folders point at empty folders, so only the file of this
# installation can be found.
function(torvik_run_probe prefix app_id probe_dir)
  file(REAL_PATH ${prefix} prefix)
  set(empty ${prefix}/../probe-empty)
  file(REMOVE_RECURSE ${empty})
  file(MAKE_DIRECTORY ${empty}/home ${empty}/data)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env
            QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH=${probe_dir} QT_QPA_GENERIC_PLUGINS=torvikprobe
            HOME=${empty}/home XDG_DATA_HOME=${empty}/home XDG_DATA_DIRS=${empty}/data
            ${prefix}/bin/torvik
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  message(STATUS "${prefix}/bin/torvik with the probe:\n${out}${err}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed program ended with ${status}")
  endif()

  set(help ${prefix}/share/torvik/Torvik.hlp)
  if(NOT EXISTS ${help})
    message(FATAL_ERROR "no help file at ${help}")
  endif()
  file(STRINGS ${prefix}/share/applications/${app_id}.desktop wm_class REGEX "^StartupWMClass=")
  string(REPLACE "StartupWMClass=" "" wm_class "${wm_class}")
  # The whole report, line by line; "key: *" stands for any text that is not
  # empty.
  set(expected
    "application-name: ${wm_class}"
    "desktop-file-name: ${app_id}"
    "default-topic: ${help}"
    "title: *"
    "scrolled: no"
    "topic-1000: ${help}#context-1000"
    "title: *"
    "scrolled: yes"
    "heading: *"
    "done: closing the main window")
  string(REPLACE ";" "\\;" lines "${out}")
  string(REPLACE "\n" ";" lines "${lines}")
  list(POP_BACK lines last)   # after the final newline
  list(LENGTH lines count)
  list(LENGTH expected expected_count)
  set(ok TRUE)
  if(wm_class STREQUAL "" OR NOT last STREQUAL "" OR NOT count EQUAL expected_count)
    set(ok FALSE)
  else()
    foreach(line want IN ZIP_LISTS lines expected)
      if(want MATCHES "^(.*: )\\*$")
        string(LENGTH "${CMAKE_MATCH_1}" n)
        string(SUBSTRING "${line}" 0 ${n} head)
        string(LENGTH "${line}" length)
        if(NOT head STREQUAL CMAKE_MATCH_1 OR NOT length GREATER n)
          set(ok FALSE)
        endif()
      elseif(NOT line STREQUAL want)
        set(ok FALSE)
      endif()
    endforeach()
  endif()
  if(NOT ok)
    string(JOIN "\n" want ${expected})
    message(FATAL_ERROR "the probe's report is not the expected one:\n${want}")
  endif()
endfunction()
