# torvik_copy_help(<target>): copy the help file next to <target>'s binary
# after each build, where the help engine looks first.
include_guard(GLOBAL)

function(torvik_copy_help target)
  set(help_file ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Torvik.hlp)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${help_file} $<TARGET_FILE_DIR:${target}>/Torvik.hlp
    COMMENT "Copying the help file next to ${target}"
    VERBATIM)
  # Relink, and so copy again, when the help file changes.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${help_file})
endfunction()
