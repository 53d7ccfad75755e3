# Tools the whole-app tests use beside the application.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
add_executable(wm-close ${CMAKE_SOURCE_DIR}/tools/wm-close/wm_close.c)
target_link_libraries(wm-close PRIVATE PkgConfig::X11)
set_target_properties(wm-close PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)
add_executable(fake-file-manager ${CMAKE_SOURCE_DIR}/tools/fake-file-manager/fake_file_manager.c)
target_link_libraries(fake-file-manager PRIVATE PkgConfig::GIO)
set_target_properties(fake-file-manager PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
