# cmake -DDIR=<folder> -DFORBIDDEN=<include prefix> -P CheckNoIncludes.cmake
# Fails when a file below DIR includes a header whose quoted path starts with FORBIDDEN.
file(GLOB_RECURSE files ${DIR}/*.h ${DIR}/*.cpp)
set(found "")
foreach(file IN LISTS files)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"${FORBIDDEN}")
  foreach(line IN LISTS lines)
    list(APPEND found "${file}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" text)
  message(FATAL_ERROR "includes of ${FORBIDDEN} below ${DIR}:\n${text}")
endif()
