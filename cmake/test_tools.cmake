# Tools the whole-app tests use beside the application.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
add_executable(wm-close ${CMAKE_SOURCE_DIR}/tools/wm-close/wm_close.c)
target_link_libraries(wm-close PRIVATE PkgConfig::X11)
set_target_properties(wm-close PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
