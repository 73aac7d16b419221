# Script mode. Installs the build at MOX_BUILD_DIR into WORK_DIR/prefix, builds the consumer project
# against it with find_package and with pkg-config, and runs what it built. Any failing step fails the test.
function(step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  message(STATUS "${what}: ok")
  set(STEP_OUTPUT "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
step("install into a fresh prefix" ${CMAKE_COMMAND} --install ${MOX_BUILD_DIR} --prefix ${prefix})

foreach(f include/moxworkspace/model/Workspace.h include/moxworkspace/testing/HeadlessDesktop.h
          ${LIBDIR}/cmake/moxworkspace/moxworkspaceConfig.cmake
          ${LIBDIR}/cmake/moxworkspace/moxworkspaceConfigVersion.cmake ${LIBDIR}/pkgconfig/moxworkspace.pc)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "the installed tree lacks ${f}")
  endif()
endforeach()

step("run the installed wsctl" ${prefix}/bin/wsctl validate ${MOX_SOURCE_DIR}/tests/wsctl/data/studio-workspace.xml)

set(launcher "")
if(LAUNCHER)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()
set(flags "")
if(EXTRA_FLAGS)
  set(flags "-DCMAKE_CXX_FLAGS=${EXTRA_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${EXTRA_FLAGS}")
endif()
# Only the fresh prefix is searched, never the build tree.
step("configure the consumer" ${CMAKE_COMMAND} -S ${MOX_SOURCE_DIR}/tests/package/consumer -B ${WORK_DIR}/build
     -G ${GENERATOR} -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
     -DMOX_EXAMPLES_DIR=${MOX_SOURCE_DIR}/examples ${launcher} ${flags})
step("build the consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)
step("run the consumer" ${WORK_DIR}/build/consumer)
if(NOT STEP_OUTPUT MATCHES "moxworkspace 2\\.0\\.0")
  message(FATAL_ERROR "the consumer printed no version:\n${STEP_OUTPUT}")
endif()
step("run the headless-test example" ${WORK_DIR}/build/headless-test/headless_test --gtest_brief=1)

# pkg-config: the same program compiled and linked from the flags the module gives.
set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
step("pkg-config module" pkg-config --cflags --libs moxworkspace)
string(STRIP "${STEP_OUTPUT}" pcflags)
separate_arguments(flags UNIX_COMMAND "${EXTRA_FLAGS} ${pcflags}")
step("build with pkg-config flags" ${CXX} -o ${WORK_DIR}/consumer-pc ${MOX_SOURCE_DIR}/tests/package/consumer/version.cpp ${flags})
step("run the pkg-config build" ${WORK_DIR}/consumer-pc)
