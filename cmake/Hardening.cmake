# Debian's hardening flags, as dpkg-buildflags gives them with
# hardening=+all: stack protector, format checks, fortified library calls
# where the code is optimised, position-independent executables, read-only
# relocations resolved at start.
#
# Each is added only where the flags given to the build (CXXFLAGS, LDFLAGS,
# CMAKE_CXX_FLAGS...) say nothing of it: options come after those flags on
# the command line, so a flag added here would override a distribution's own
# choice (its -D_FORTIFY_SOURCE=3 turned back into 2). debian/rules turns
# the option off: there dpkg-buildflags gives all of them.
option(TORVIK_HARDENING "Build with Debian's hardening flags where the given flags do not set them" ON)
if(NOT TORVIK_HARDENING)
  return()
endif()

set(_torvik_given_cxx "${CMAKE_CXX_FLAGS}")
foreach(config Release RelWithDebInfo MinSizeRel Debug ${CMAKE_BUILD_TYPE})
  string(TOUPPER "${config}" config)
  string(APPEND _torvik_given_cxx " ${CMAKE_CXX_FLAGS_${config}}")
endforeach()
set(_torvik_given_ld "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_SHARED_LINKER_FLAGS} ${CMAKE_MODULE_LINKER_FLAGS}")

if(NOT _torvik_given_cxx MATCHES "-f(no-)?stack-protector")
  add_compile_options(-fstack-protector-strong)
endif()
if(NOT _torvik_given_cxx MATCHES "-W(no-)?format|-W(no-)?error=format")
  add_compile_options(-Wformat -Werror=format-security)
endif()
if(NOT _torvik_given_cxx MATCHES "_FORTIFY_SOURCE")
  # The library's checks work only where the code is optimised.
  add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
if(NOT _torvik_given_ld MATCHES "-z[, ]*(no)?relro")
  add_link_options(-Wl,-z,relro)
endif()
if(NOT _torvik_given_ld MATCHES "-z[, ]*(now|lazy)")
  add_link_options(-Wl,-z,now)
endif()
