# The field check's facts (scripts/field-facts.py): with KELVARIN_FIELD_FACTS on, in a clang build, every
# source of the program's libraries and the program's main compile with the clang plugin of tools/fieldcheck
# loaded, which writes what the source does with the program's fields beside its object (<object>.facts). The
# objects are the same as without it.
#
# The plugin is built while the build is configured (the compiles load it, so it must exist before the first of
# them starts; a change to it configures again). The compiles go through tools/fieldcheck/launch.sh: when the
# compiler cache serves an object without running the compiler, it takes the facts kept for that compile's
# inputs (the source and every file it read, the command line, the compiler and the plugin), or makes them with
# a parse of the source alone.
option(KELVARIN_FIELD_FACTS "Write the field check's facts beside the program's objects (clang)" OFF)

if(KELVARIN_FIELD_FACTS)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KELVARIN_FIELD_FACTS needs the clang build (scripts/build.sh sanitize)")
  endif()
  set(fieldcheck_dir ${PROJECT_BINARY_DIR}/fieldcheck)
  # Without a compiler cache the plugin and the compiles run the compiler itself.
  set(fieldcheck_launcher)
  if(KELVARIN_CCACHE)
    set(fieldcheck_launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${KELVARIN_CCACHE})
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR}/tools/fieldcheck -B ${fieldcheck_dir} -G Ninja
      -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} ${fieldcheck_launcher} -DCMAKE_BUILD_TYPE=Release
    COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
  # Paths below the source folder go to the compiler cache as relative ones, so another clone of the project
  # finds the plugin there.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
    ${CMAKE_COMMAND} --build ${fieldcheck_dir} COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
  file(GLOB fieldcheck_sources ${PROJECT_SOURCE_DIR}/tools/fieldcheck/*.cpp ${PROJECT_SOURCE_DIR}/tools/fieldcheck/*.h)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${fieldcheck_sources} ${PROJECT_SOURCE_DIR}/tools/fieldcheck/CMakeLists.txt)
  set(KELVARIN_FIELD_FACTS_PLUGIN ${fieldcheck_dir}/libFieldFacts.so)
  # The plugin is a dependency of every compile that loads it, so a changed plugin writes the facts again.
  set(KELVARIN_FIELD_FACTS_OPTIONS
    "-fplugin=${KELVARIN_FIELD_FACTS_PLUGIN}" "-fplugin-arg-fieldfacts-root=${PROJECT_SOURCE_DIR}"
    "SHELL:-Xclang -fdepfile-entry=${KELVARIN_FIELD_FACTS_PLUGIN}")
  list(APPEND KELVARIN_PROGRAM_OPTIONS ${KELVARIN_FIELD_FACTS_OPTIONS})
  # Facts kept for the compiler cache that no compile has taken for a month go.
  if(DEFINED ENV{KELVARIN_FACTS_CACHE})
    set(facts_store $ENV{KELVARIN_FACTS_CACHE})
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(facts_store $ENV{XDG_CACHE_HOME}/kelvarin-field-facts)
  else()
    set(facts_store $ENV{HOME}/.cache/kelvarin-field-facts)
  endif()
  if(IS_DIRECTORY ${facts_store})
    execute_process(COMMAND find ${facts_store} -type f -mtime +30 -delete)
  endif()
endif()

# kelvarin_field_facts(target...): those targets' compiles write facts.
function(kelvarin_field_facts)
  if(NOT KELVARIN_FIELD_FACTS)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(NOT options MATCHES "fieldfacts")
      target_compile_options(${target} PRIVATE ${KELVARIN_FIELD_FACTS_OPTIONS})
    endif()
    set(launcher sh ${PROJECT_SOURCE_DIR}/tools/fieldcheck/launch.sh)
    if(KELVARIN_CCACHE)
      list(APPEND launcher ${KELVARIN_CCACHE})
    endif()
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}")
  endforeach()
endfunction()
