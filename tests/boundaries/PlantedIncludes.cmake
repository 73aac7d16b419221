# The build's layer check (cmake/MoxBoundaries.cmake) passes the library as it is, and refuses an include
# of a layer above when one is planted, naming the file and the line. The includes are planted in a copy
# of the library's folder, never in the tree.
#   cmake -DSOURCE=<src/moxworkspace> -DSCRIPT=<MoxBoundaries.cmake> -DWORK_DIR=<scratch folder> -P PlantedIncludes.cmake

function(run_check root out_rc out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${SCRIPT}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE output ERROR_VARIABLE output)
  # The message is wrapped for the terminal; the checks read it as one line.
  string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}")
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_text} "${output}" PARENT_SCOPE)
endfunction()

set(failures "")

run_check(${SOURCE} rc text)
if(NOT rc EQUAL 0)
  list(APPEND failures "the library as it is breaks its own boundaries: ${text}")
endif()

set(copy ${WORK_DIR}/moxworkspace)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${SOURCE} DESTINATION ${WORK_DIR})

# file planted | the include on its third line | what the check must say, after the copy's folder ("ok": it must pass)
set(cases
  "model/Planted.cpp|\"moxworkspace/dragdrop/TabDragger.h\"|model/Planted.cpp:3: model may not include \"moxworkspace/dragdrop/TabDragger.h\""
  "model/native/Planted.h|<moxworkspace/dragdrop/Tracker.h>|model/native/Planted.h:3: model may not include \"moxworkspace/dragdrop/Tracker.h\""
  "model/Planted.cpp|\"../dragdrop/Tracker.h\"|model/Planted.cpp:3: includes \"../dragdrop/Tracker.h\", but include paths are rooted at src/"
  "layout/Planted.cpp|\"moxui/ui/OS_Window.h\"|layout/Planted.cpp:3: layout may not include \"moxui/ui/OS_Window.h\""
  "layout/Planted.h|\"moxworkspace/model/Workspace.h\"|layout/Planted.h:3: layout may not include \"moxworkspace/model/Workspace.h\""
  "dragdrop/Planted.cpp|\"moxworkspace/persistence/WorkspaceDocument.h\"|dragdrop/Planted.cpp:3: dragdrop may not include \"moxworkspace/persistence/WorkspaceDocument.h\""
  "persistence/Planted.cpp|\"moxworkspace/manager/Manager.h\"|persistence/Planted.cpp:3: persistence may not include \"moxworkspace/manager/Manager.h\""
  "manager/Planted.cpp|\"moxworkspace/sharedui/ToolMap.h\"|manager/Planted.cpp:3: manager may not include \"moxworkspace/sharedui/ToolMap.h\""
  "docking/Planted.cpp|\"moxworkspace/model/Workspace.h\"|docking: the folder is no layer of the library"
  "dragdrop/Planted.cpp|\"moxworkspace/model/Workspace.h\"|ok"
  "sharedui/Planted.cpp|\"moxworkspace/dragdrop/TabDragger.h\"|ok"
  "manager/Planted.cpp|<boost/intrusive_ptr.hpp>|ok")

foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 planted)
  list(GET fields 1 include)
  list(GET fields 2 expected)
  get_filename_component(folder ${copy}/${planted} DIRECTORY)
  set(made_folder FALSE)
  if(NOT IS_DIRECTORY ${folder})
    file(MAKE_DIRECTORY ${folder})
    set(made_folder TRUE)
  endif()
  file(WRITE ${copy}/${planted} "// Planted by the boundary test.\n\n#include ${include}\n\nint planted = 0;\n")
  run_check(${copy} rc text)
  if(expected STREQUAL "ok")
    if(NOT rc EQUAL 0)
      list(APPEND failures "${planted} with ${include} was refused: ${text}")
    endif()
  else()
    string(FIND "${text}" "${copy}/${expected}" at)
    if(rc EQUAL 0)
      list(APPEND failures "${planted} with ${include} passed the check")
    elseif(at LESS 0)
      list(APPEND failures "${planted} with ${include}: expected \"${expected}\" in: ${text}")
    endif()
  endif()
  file(REMOVE ${copy}/${planted})
  if(made_folder)
    file(REMOVE_RECURSE ${folder})
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
if(failures)
  string(REPLACE ";" "\n" text "${failures}")
  message(FATAL_ERROR "The layer check failed its cases:\n${text}")
endif()
list(LENGTH cases count)
message(STATUS "The layer check passed the library and answered all ${count} planted includes as expected")
