# The project's hardening option (cmake/Hardening.cmake) on a small project
# of one file, configured as a plain build and as a distribution configures
# it (CXXFLAGS and LDFLAGS of its own): the plain build gets the project's
# flags; given flags are never overridden, since options come after them on
# the command line (a -D_FORTIFY_SOURCE=3 turned back into 2).
cmake_minimum_required(VERSION 3.25)
set(project ${WORK}/project)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${project})
file(WRITE ${project}/main.cpp "int main() { return 0; }\n")
file(WRITE ${project}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(hardening LANGUAGES CXX)
include(${HARDENING})
add_executable(program main.cpp)
")

# configure(<name> <cxxflags> <ldflags>): sets <name>_compile and <name>_link
# to the program's compile and link command lines.
function(configure name cxxflags ldflags)
  set(build ${WORK}/${name})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env CXXFLAGS=${cxxflags} LDFLAGS=${ldflags}
                          ${CMAKE_COMMAND} -G Ninja -S ${project} -B ${build} -DCMAKE_BUILD_TYPE=RelWithDebInfo
                          -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
                  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring with CXXFLAGS='${cxxflags}' failed:\n${log}")
  endif()
  file(READ ${build}/compile_commands.json commands)
  string(JSON compile GET "${commands}" 0 command)
  execute_process(COMMAND ninja -C ${build} -t commands program
                  OUTPUT_VARIABLE link OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE ".*\n" "" link "${link}")
  set(${name}_compile "${compile}" PARENT_SCOPE)
  set(${name}_link "${link}" PARENT_SCOPE)
endfunction()

# last(<out> <regex> <command>): the last match of <regex> in <command>.
function(last out regex command)
  string(REGEX MATCHALL "${regex}" all "${command}")
  list(POP_BACK all found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

configure(plain "" "")
configure(given "-O2 -D_FORTIFY_SOURCE=3 -fstack-protector-all -Wformat" "-Wl,-z,relro -Wl,-z,lazy")

# Each case: build, what is looked for, the last match it must be.
foreach(case
    "plain_compile;-[UD]_FORTIFY_SOURCE[=0-9]*;-D_FORTIFY_SOURCE=2"
    "plain_compile;-f(no-)?stack-protector[a-z-]*;-fstack-protector-strong"
    "plain_compile;-Werror=format-security;-Werror=format-security"
    "plain_link;-z,(now|lazy);-z,now"
    "plain_link;-z,relro;-z,relro"
    "given_compile;-[UD]_FORTIFY_SOURCE[=0-9]*;-D_FORTIFY_SOURCE=3"
    "given_compile;-f(no-)?stack-protector[a-z-]*;-fstack-protector-all"
    "given_link;-z,(now|lazy);-z,lazy")
  list(GET case 0 name)
  list(GET case 1 regex)
  list(GET case 2 want)
  last(found "${regex}" "${${name}}")
  if(NOT found STREQUAL want)
    message(FATAL_ERROR "${name}: the last of ${regex} is '${found}', not ${want}:\n${${name}}")
  endif()
endforeach()
foreach(name given_compile given_link)
  if(${name} MATCHES "-U_FORTIFY_SOURCE|-fstack-protector-strong|-z,now")
    message(FATAL_ERROR "${name}: a flag of the project's overrides the given ones:\n${${name}}")
  endif()
endforeach()
message(STATUS "plain: ${plain_compile}\ngiven: ${given_compile}")
