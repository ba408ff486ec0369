# torvik_copy_help(<target>): copy the help file next to <target>'s binary
# after each build, where the help engine looks first.
include_guard(GLOBAL)

set(TORVIK_HELP_FILE ${CMAKE_CURRENT_LIST_DIR}/Torvik.hlp)

function(torvik_copy_help target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TORVIK_HELP_FILE} $<TARGET_FILE_DIR:${target}>/Torvik.hlp
    COMMENT "Copying the help file next to ${target}"
    VERBATIM)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${TORVIK_HELP_FILE})
endfunction()
