# What `cmake --install` puts into the Windows program folder (the program, Qt's plugins, the DLLs
# they need, the icon and two texts), and the portable zip and NSIS installer CPack makes of it
# (`cpack` in the Windows build folder, or scripts/windows.sh).
install(TARGETS trackloom RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/res/windows/trackloom.ico DESTINATION .)

# Qt loads its plugins from these folders beside the program; nothing links them, so they are named
# here. The program is stripped by `--strip`, the plugins and DLLs by WindowsRuntimeDlls.cmake.
set(plugins $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(plugin platforms/$<TARGET_FILE_NAME:Qt6::QWindowsIntegrationPlugin>
                   styles/$<TARGET_FILE_NAME:Qt6::QWindowsVistaStylePlugin>)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${plugin}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

# mingw's run time is found where the compiler keeps it.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(mingw_runtime_dir ${libstdcxx} DIRECTORY)
install(CODE "
  set(TRACKLOOM_EXE \"$<TARGET_FILE:trackloom>\")
  set(TRACKLOOM_PLUGINS \"$<JOIN:${plugins},;>\")
  set(TRACKLOOM_QT_DLLS \"$<JOIN:$<TARGET_RUNTIME_DLLS:trackloom>,;>\")
  set(TRACKLOOM_DLL_DIRS \"${mingw_runtime_dir};/usr/${TRACKLOOM_MINGW_TRIPLE}/lib\")
  set(TRACKLOOM_OBJDUMP \"${CMAKE_OBJDUMP}\")
  set(CMAKE_STRIP \"${CMAKE_STRIP}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/WindowsRuntimeDlls.cmake\")")

# The licence and a short note, with Windows line ends.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/res/windows/README.txt.in ${CMAKE_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/LICENSE.txt ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME trackloom)
set(CPACK_PACKAGE_VENDOR Wrenfold)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Trackloom)
set(CPACK_NSIS_DISPLAY_NAME Trackloom)
set(CPACK_NSIS_UNINSTALL_NAME uninstall)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/res/windows/trackloom.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/res/windows/trackloom.ico)
set(CPACK_STRIP_FILES ON)
# Our own NSIS.template.in, beside the icon; its comment says why it is not CPack's.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/res/windows)
# Each package's file name says what it is.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/WindowsPackageNames.cmake)
include(CPack)
