# The layers of the docking library and what each may include. Run as a script:
#   cmake -DROOT=<src/moxworkspace> -P MoxBoundaries.cmake
# Every source and header of a layer's folder is read; an include of a layer it does not build on (or of
# a folder no layer knows, or a path that climbs out with "..") is reported with its file and line, and
# the script fails. The build runs it before compiling the library, so a forbidden include fails the build.
#
# A layer may include itself and what is listed for it; system, Boost and standard headers are free.
# The order is the one of the architecture: layout needs only moxcore; model builds on layout; dragdrop
# and persistence build on model; manager on persistence; sharedui on all of them.
cmake_minimum_required(VERSION 3.22)

set(MOX_LAYER_layout layout moxcore)
set(MOX_LAYER_host host moxcore moxui)
set(MOX_LAYER_model model layout host moxcore moxui)
set(MOX_LAYER_dragdrop dragdrop ${MOX_LAYER_model})
set(MOX_LAYER_persistence persistence ${MOX_LAYER_model})
set(MOX_LAYER_manager manager ${MOX_LAYER_persistence})
set(MOX_LAYER_sharedui sharedui dragdrop ${MOX_LAYER_manager})
# Folders that are not layers of the library: the test kit builds on the library as a whole.
set(MOX_NOT_LAYERS testing)

if(NOT DEFINED ROOT OR NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "MoxBoundaries: ROOT must name the src/moxworkspace folder")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

# The layer an included path belongs to: moxcore, moxui, a folder of the library, or empty when the
# header is not ours.
function(mox_included_layer path out)
  set(layer "")
  if(path MATCHES "^moxworkspace/([^/]+)/")
    set(layer "${CMAKE_MATCH_1}")
  elseif(path MATCHES "^(moxcore|moxui)/")
    set(layer "${CMAKE_MATCH_1}")
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

set(faults "")
file(GLOB folders RELATIVE "${ROOT}" "${ROOT}/*")
list(SORT folders)
foreach(folder ${folders})
  if(NOT IS_DIRECTORY "${ROOT}/${folder}" OR folder IN_LIST MOX_NOT_LAYERS)
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  if(NOT files)
    continue()
  endif()
  if(NOT DEFINED MOX_LAYER_${folder})
    list(APPEND faults "${ROOT}/${folder}: the folder is no layer of the library, so give it its place in cmake/MoxBoundaries.cmake")
    continue()
  endif()
  set(allowed ${MOX_LAYER_${folder}})
  list(REMOVE_DUPLICATES allowed)
  string(REPLACE ";" ", " allowed_text "${allowed}")
  list(SORT files)
  foreach(file ${files})
    # Only the include lines are read as a list; their line numbers are counted in the whole text, so
    # that no other line of code is ever taken apart as a list.
    file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include")
    set(text "")
    set(searched 0)
    foreach(line IN LISTS includes)
      if(NOT line MATCHES "include[ \t]*[<\"]([^>\"]+)[>\"]")
        continue()
      endif()
      set(path "${CMAKE_MATCH_1}")
      mox_included_layer("${path}" layer)
      set(fault "")
      if(path MATCHES "\\.\\./")
        set(fault "includes \"${path}\", but include paths are rooted at src/")
      elseif(layer AND NOT layer IN_LIST allowed)
        set(fault "${folder} may not include \"${path}\" (${folder} builds on ${allowed_text})")
      endif()
      if(NOT fault)
        continue()
      endif()
      if(NOT text)
        file(READ "${ROOT}/${file}" text)
      endif()
      string(SUBSTRING "${text}" ${searched} -1 rest)
      string(FIND "${rest}" "${line}" at)
      math(EXPR searched "${searched} + ${at} + 1")
      string(SUBSTRING "${text}" 0 ${searched} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks number)
      math(EXPR number "${number} + 1")
      list(APPEND faults "${ROOT}/${file}:${number}: ${fault}")
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults count)
  string(REPLACE ";" "\n" text "${faults}")
  message(FATAL_ERROR "The library's layer boundaries are broken (${count}):\n${text}\n")
endif()
