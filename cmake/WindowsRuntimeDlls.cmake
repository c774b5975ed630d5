# Run by `cmake --install` (and so by CPack) for the Windows build: copies into the program folder
# the DLLs that trackloom.exe and Qt's plugins load that are not part of Windows: Qt's own, which
# the program links (TRACKLOOM_QT_DLLS, from $<TARGET_RUNTIME_DLLS>), and mingw's run time, found
# by following the imports of the program, the plugins and Qt's DLLs. The caller sets
# TRACKLOOM_EXE, TRACKLOOM_PLUGINS, TRACKLOOM_QT_DLLS, TRACKLOOM_DLL_DIRS and TRACKLOOM_OBJDUMP.
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${TRACKLOOM_OBJDUMP})
file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES ${TRACKLOOM_EXE}
  LIBRARIES ${TRACKLOOM_PLUGINS} ${TRACKLOOM_QT_DLLS}
  DIRECTORIES ${TRACKLOOM_DLL_DIRS}
  RESOLVED_DEPENDENCIES_VAR dlls
  UNRESOLVED_DEPENDENCIES_VAR unresolved)
# CMake looks for the names in lower case, as Windows compares them, so on this case-sensitive disk
# it finds no Qt6Core.dll; those come from TRACKLOOM_QT_DLLS. Every other name it does not find must
# be Windows' own: a Qt or mingw DLL among them would leave a program that does not start.
set(qt_names)
foreach(dll IN LISTS TRACKLOOM_QT_DLLS)
  get_filename_component(name ${dll} NAME)
  string(TOLOWER ${name} name)
  list(APPEND qt_names ${name})
endforeach()
foreach(name IN LISTS unresolved)
  list(FIND qt_names ${name} qt_index)
  if(name MATCHES "^(qt6|lib)" AND qt_index EQUAL -1)
    message(FATAL_ERROR "${name}, which ${TRACKLOOM_EXE} needs, is in none of ${TRACKLOOM_DLL_DIRS}")
  endif()
endforeach()
list(APPEND dlls ${TRACKLOOM_QT_DLLS})
list(REMOVE_DUPLICATES dlls)
file(INSTALL ${dlls} DESTINATION ${CMAKE_INSTALL_PREFIX})
if(CMAKE_INSTALL_DO_STRIP)
  # Qt's and mingw's libraries carry symbols the program does not need.
  foreach(dll IN LISTS dlls)
    get_filename_component(name ${dll} NAME)
    execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded $ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${name}
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
