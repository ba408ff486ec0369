# Installs the build into the staging prefix STAGE, emptied first, as
# `cmake --install` does it; the prefix must differ from the configured one,
# so that nothing can depend on being installed where it was configured.
# Usage: cmake -DBUILD_DIR=<build tree> -DSTAGE=<prefix> -DCONFIGURED_PREFIX=<prefix> -P stage_install.cmake
cmake_minimum_required(VERSION 3.25)
if(STAGE STREQUAL CONFIGURED_PREFIX)
  message(FATAL_ERROR "the staging prefix must differ from the configured one (${CONFIGURED_PREFIX})")
endif()
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
