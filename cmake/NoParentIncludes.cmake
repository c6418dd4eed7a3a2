# Fails when a source file reaches another folder with a relative "../" include.
# The layer order is kept by each library's include root: a relative path would
# walk around it (a world script including "../frontend/x.h" compiles), so
# every include names its folder from a root instead.
file(GLOB_RECURSE files
  "${ROOT}/src/*.h" "${ROOT}/src/*.cpp"
  "${ROOT}/tests/*.h" "${ROOT}/tests/*.cpp"
  "${ROOT}/bench/*.h" "${ROOT}/bench/*.cpp"
  "${ROOT}/fuzz/*.cpp")
set(bad "")
foreach(f ${files})
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]\\.\\./")
  foreach(l ${lines})
    file(RELATIVE_PATH rel "${ROOT}" "${f}")
    string(STRIP "${l}" l)
    list(APPEND bad "${rel}: ${l}")
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "relative includes walk around the layer order; name the folder from its root instead:\n${text}")
endif()
