# Installs the build into a staging prefix and runs the completion check on
# the installed completion file, where bash-completion looks for it.
include(${CMAKE_CURRENT_LIST_DIR}/../install/stage_install.cmake)
torvik_stage_install(${BUILD_DIR} ${STAGE})
set(completion ${STAGE}/share/bash-completion/completions/torvik-calc)
if(NOT EXISTS ${completion})
  message(FATAL_ERROR "not installed: share/bash-completion/completions/torvik-calc")
endif()
execute_process(COMMAND ${BASH} ${CHECK} ${completion} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed completion fails its check")
endif()
