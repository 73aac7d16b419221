# Install rules and the CMake package a host finds with find_package(moxworkspace 2.0 REQUIRED), plus a
# pkg-config file. Every library is exported under the mox:: namespace; the same names exist as aliases
# inside this tree, so that the examples build unchanged here and against an installed copy.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(MOX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/moxworkspace)

# target -> exported name (mox::<name>)
set(MOX_EXPORTED_TARGETS
  moxcore core
  moxui ui
  moxui_sdl ui_sdl
  moxworkspace_layout workspace_layout
  moxworkspace workspace
  moxworkspace_testing testing)

set(MOX_INSTALLED_TARGETS "")
set(MOX_HAS_SDL OFF)
set(MOX_HAS_TESTING OFF)
list(LENGTH MOX_EXPORTED_TARGETS _n)
math(EXPR _last "${_n} - 1")
foreach(i RANGE 0 ${_last} 2)
  math(EXPR j "${i} + 1")
  list(GET MOX_EXPORTED_TARGETS ${i} target)
  list(GET MOX_EXPORTED_TARGETS ${j} name)
  if(NOT TARGET ${target})
    continue()
  endif()
  add_library(mox::${name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  # The headers are found under src/ here and under include/ once installed.
  set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES
               $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  list(APPEND MOX_INSTALLED_TARGETS ${target})
  if(target STREQUAL "moxui_sdl")
    set(MOX_HAS_SDL ON)
  elseif(target STREQUAL "moxworkspace_testing")
    set(MOX_HAS_TESTING ON)
  endif()
endforeach()

install(TARGETS ${MOX_INSTALLED_TARGETS} EXPORT moxworkspaceTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.h")
install(EXPORT moxworkspaceTargets NAMESPACE mox:: DESTINATION ${MOX_INSTALL_CMAKEDIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/package/moxworkspaceConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/moxworkspaceConfig.cmake
                              INSTALL_DESTINATION ${MOX_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/moxworkspaceConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/moxworkspaceConfig.cmake ${PROJECT_BINARY_DIR}/moxworkspaceConfigVersion.cmake
        DESTINATION ${MOX_INSTALL_CMAKEDIR})

# pkg-config: one module for the docking library and what it is built on, one more for the on-screen
# platform.
# The prefix is found from where the file lies, so that the installed tree can be moved.
file(RELATIVE_PATH MOX_PC_UP /p/${CMAKE_INSTALL_LIBDIR}/pkgconfig /p)
configure_file(${PROJECT_SOURCE_DIR}/cmake/package/moxworkspace.pc.in ${PROJECT_BINARY_DIR}/moxworkspace.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/moxworkspace.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(MOX_HAS_SDL)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/package/moxworkspace-sdl.pc.in ${PROJECT_BINARY_DIR}/moxworkspace-sdl.pc
                 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/moxworkspace-sdl.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()
