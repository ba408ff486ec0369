# Runs the completion check on the completion file of the staged
# installation, where bash-completion looks for it.
set(completion ${STAGE}/share/bash-completion/completions/torvik-calc)
if(NOT EXISTS ${completion})
  message(FATAL_ERROR "not installed: share/bash-completion/completions/torvik-calc")
endif()
execute_process(COMMAND ${BASH} ${CHECK} ${completion} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed completion fails its check")
endif()
