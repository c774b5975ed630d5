# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads
# flavour, which std::thread and Qt need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TRACKLOOM_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TRACKLOOM_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRACKLOOM_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TRACKLOOM_MINGW_TRIPLE}-windres)

# Libraries and headers come from the mingw sysroot and from whatever the
# caller adds to CMAKE_PREFIX_PATH (the Qt built for mingw); programs such as
# Qt's moc and rcc run on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${TRACKLOOM_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests run under Wine from CTest.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# The Qt built for mingw (scripts/windows.sh builds it into a cache folder).
if(TRACKLOOM_QT_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TRACKLOOM_QT_PREFIX})
endif()
