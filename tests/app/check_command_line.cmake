# torvik's command line. --help and --version print and end with status 0
# with no display of any kind (no X11, no Wayland, no platform named), where
# opening a window would abort the program; any other option, or an argument,
# is refused with status 1, a message on standard error and nothing on
# standard output, with a display or without one. Started with no display
# and nothing to refuse, the program says so in one line and ends with
# status 1.
cmake_minimum_required(VERSION 3.25)
set(no_display --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM --unset=XDG_SESSION_TYPE)

# run(<env args> ARGS <arguments> STATUS <n> OUT <regex> ERR <regex>)
function(run)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "STATUS;OUT;ERR" "ENV;ARGS")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${arg_ENV} ${TORVIK} ${arg_ARGS}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  list(JOIN arg_ARGS " " line)
  # Qt's own notes on a bare environment are not the program's output.
  string(REGEX REPLACE "QStandardPaths: [^\n]*\n" "" err "${err}")
  if(NOT status STREQUAL arg_STATUS OR NOT out MATCHES "${arg_OUT}" OR NOT err MATCHES "${arg_ERR}")
    message(SEND_ERROR "torvik ${line}: status ${status} (expected ${arg_STATUS})\n"
                       "stdout:\n${out}\nstderr:\n${err}")
  else()
    message(STATUS "torvik ${line}: ${status}")
  endif()
endfunction()

set(version "^torvik ${VERSION}\n$")
set(help "^Usage: [^\n]*torvik \\[options\\]\n.*\nOptions:\n  -h, --help +[^\n]+\n  --help-all +[^\n]+\n  -v, --version +[^\n]+\n$")
run(ENV ${no_display} ARGS --version STATUS 0 OUT "${version}" ERR "^$")
run(ENV ${no_display} ARGS -v STATUS 0 OUT "${version}" ERR "^$")
run(ENV ${no_display} ARGS --help STATUS 0 OUT "${help}" ERR "^$")
run(ENV ${no_display} ARGS -h STATUS 0 OUT "${help}" ERR "^$")
run(ENV ${no_display} ARGS --help-all STATUS 0 OUT "\n  --platform <platformName" ERR "^$")
# Qt's own options are Qt's, before or after.
run(ENV ${no_display} ARGS -reverse --version STATUS 0 OUT "${version}" ERR "^$")

# Refusals come from a started application object: offscreen, no window
# yet; or on no display at all, where they read the same.
set(offscreen QT_QPA_PLATFORM=offscreen)
foreach(display offscreen no_display)
  run(ENV ${${display}} ARGS --foo STATUS 1 OUT "^$" ERR "^torvik: Unknown option 'foo'.\n$")
  run(ENV ${${display}} ARGS Sliac STATUS 1 OUT "^$" ERR "^torvik: Unexpected argument 'Sliac'.\n$")
  run(ENV ${${display}} ARGS -- --help STATUS 1 OUT "^$" ERR "^torvik: Unexpected argument '--help'.\n$")
endforeach()

# No display: one line naming the way to get one, status 1 (not Qt's abort).
# A variable set to nothing names no display either.
set(no_screen "^torvik: [^\n]*obrazovka[^\n]*ssh -X\.\n$")
run(ENV ${no_display} STATUS 1 OUT "^$" ERR "${no_screen}")
run(ENV ${no_display} ARGS -reverse STATUS 1 OUT "^$" ERR "${no_screen}")
run(ENV DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM= XDG_SESSION_TYPE=tty STATUS 1 OUT "^$" ERR "${no_screen}")
