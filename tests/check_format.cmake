# Fails for every C++ file that clang-format, with the project's
# .clang-format, would change; says how to mend it.
#   cmake -DCLANG_FORMAT=<program> -DSOURCE_DIR=<project root> -P check_format.cmake
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format is not installed: apt-get install clang-format")
endif()
set(files)
foreach(dir app bench easter fuzz platform rtl sun tests ui)
  file(GLOB_RECURSE found ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.h)
  list(APPEND files ${found})
endforeach()
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no C++ files found under ${SOURCE_DIR}")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
                WORKING_DIRECTORY ${SOURCE_DIR}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Some files are not formatted; run from ${SOURCE_DIR}:\n"
                      "  clang-format -i $(git ls-files '*.cpp' '*.h')")
endif()
message(STATUS "${count} files formatted")
