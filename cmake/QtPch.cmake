# One precompiled header of Qt Widgets, made once and used by every unit of
# Qt code, the tests' included: parsing Qt's headers was most of their build.
# Its target has the flags of the program's Qt code (Qt Widgets, and rtl's
# floating-point rules, which ui and everything above it carry); a unit whose
# flags differ where it matters gets a -Winvalid-pch warning and reads the
# headers itself. platform computes nothing and so goes without rtl's rules:
# gcc takes the header there all the same (they are not among the options
# a precompiled header must match).
add_library(torvik_qt_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/qt_pch.cpp)
target_link_libraries(torvik_qt_pch PRIVATE Qt6::Widgets rtl)
target_precompile_headers(torvik_qt_pch PRIVATE <QtWidgets/QtWidgets>)
target_compile_options(torvik_qt_pch PRIVATE -Winvalid-pch)
set_target_properties(torvik_qt_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

# torvik_use_qt_pch(<target> [EMPTY_MOC]): <target> compiles with that
# header. moc is kept away from the header itself (it would read all of Qt
# Widgets once per target); EMPTY_MOC says that the target's moc unit holds
# nothing (a test program includes its .moc itself), so it needs no header.
function(torvik_use_qt_pch target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "EMPTY_MOC" "" "")
  target_precompile_headers(${target} REUSE_FROM torvik_qt_pch)
  target_compile_options(${target} PRIVATE -Winvalid-pch)
  get_target_property(pch_dir torvik_qt_pch BINARY_DIR)
  set_source_files_properties(${pch_dir}/CMakeFiles/torvik_qt_pch.dir/cmake_pch.hxx TARGET_DIRECTORY ${target}
                              PROPERTIES SKIP_AUTOMOC ON SKIP_AUTOUIC ON)
  if(arg_EMPTY_MOC)
    get_target_property(target_dir ${target} BINARY_DIR)
    set_source_files_properties(${target_dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()
