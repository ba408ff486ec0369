# torvik_stage_install(<build_dir> <stage>): installs the build into the
# staging prefix <stage>, emptied first, as `cmake --install` does it.
function(torvik_stage_install build_dir stage)
  file(REMOVE_RECURSE ${stage})
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${build_dir} --prefix ${stage}
                  RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
  endif()
endfunction()
