# Installs the build into a staging prefix and runs the completion check on
# the installed completion file, where bash-completion looks for it.
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
set(completion ${STAGE}/share/bash-completion/completions/torvik-calc)
if(NOT EXISTS ${completion})
  message(FATAL_ERROR "not installed: share/bash-completion/completions/torvik-calc")
endif()
execute_process(COMMAND ${BASH} ${CHECK} ${completion} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed completion fails its check")
endif()
