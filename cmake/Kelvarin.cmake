# Libraries are made of every source below their folders, so adding a class needs no list edit.
# A library with no sources yet is an interface library, so dependants can name it already.
#
# kelvarin_library(name DIRS folder... [EXCLUDE folder...] [LIBS ...] [PUBLIC_INCLUDES ...]
#                  [PRIVATE_INCLUDES ...])
# EXCLUDE leaves out the sources below those folders (a part built with other flags, see kelvarin_part).
function(kelvarin_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LIBS;PUBLIC_INCLUDES;PRIVATE_INCLUDES" ${ARGN})
  kelvarin_glob_sources(sources DIRS ${ARG_DIRS} EXCLUDE ${ARG_EXCLUDE})
  set(public_includes ${PROJECT_SOURCE_DIR})
  foreach(inc IN LISTS ARG_PUBLIC_INCLUDES)
    list(APPEND public_includes ${PROJECT_SOURCE_DIR}/${inc})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${public_includes})
    foreach(inc IN LISTS ARG_PRIVATE_INCLUDES)
      target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/${inc})
    endforeach()
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    kelvarin_unity(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${public_includes})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# kelvarin_part(library part DIRS folder... OPTIONS flag... LIBS ...)
# Compiles the sources below DIRS with extra flags into objects of `library` (give it the library's LIBS; its
# compile definitions follow by themselves). As a target of its own the part still batches in unity builds,
# which a per-file flag would prevent.
function(kelvarin_part library part)
  cmake_parse_arguments(ARG "" "" "DIRS;OPTIONS;LIBS" ${ARGN})
  kelvarin_glob_sources(sources DIRS ${ARG_DIRS})
  if(NOT sources)
    return()
  endif()
  add_library(${part} OBJECT ${sources})
  target_compile_options(${part} PRIVATE ${ARG_OPTIONS})
  target_include_directories(${part} PRIVATE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${part} PRIVATE $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
  target_link_libraries(${part} PRIVATE ${ARG_LIBS})
  target_sources(${library} PRIVATE $<TARGET_OBJECTS:${part}>)
  kelvarin_unity(${part})
endfunction()

function(kelvarin_glob_sources out)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${dir}/")
  endforeach()
  list(SORT sources)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Unity builds: a target's sources compile in batches of KELVARIN_UNITY_BATCH files that include each other,
# which parses the shared headers once per batch instead of once per file. Files whose file-local names clash
# with a neighbour's are listed in cmake/UnitySkip.cmake and compile alone.
function(kelvarin_unity target)
  if(NOT KELVARIN_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KELVARIN_UNITY_BATCH})
  get_target_property(sources ${target} SOURCES)
  foreach(src IN LISTS sources)
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
    if(relative IN_LIST KELVARIN_UNITY_SKIP)
      set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
