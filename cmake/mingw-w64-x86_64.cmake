# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 compilers.
#
# The posix thread model is the one that gives std::thread and std::mutex,
# which Qt 6 needs; the default win32 model of GCC 12 lacks them.
#
# XILAN_WINDOWS_PREFIXES (a list) names the install prefixes of the libraries
# cross-built by scripts/windows; they are searched beside the MinGW sysroot.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER  ${_triple}-windres)
set(CMAKE_AR           ${_triple}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB       ${_triple}-ranlib CACHE FILEPATH "")
set(CMAKE_STRIP        ${_triple}-strip CACHE FILEPATH "")
set(CMAKE_OBJDUMP      ${_triple}-objdump CACHE FILEPATH "")

# Try-compile projects run in their own scope; hand them the prefixes too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES XILAN_WINDOWS_PREFIXES)
set(CMAKE_FIND_ROOT_PATH /usr/${_triple} ${XILAN_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
