# Fails when a source file reaches another folder with a relative "../" include.
# The layer order is kept by each library's include root: a relative path would
# walk around it (a world script including "../frontend/x.h" compiles), so
# every include names its folder from a root instead.
file(GLOB_RECURSE files
  "${ROOT}/src/*.h" "${ROOT}/src/*.cpp"
  "${ROOT}/tests/*.h" "${ROOT}/tests/*.cpp"
  "${ROOT}/bench/*.h" "${ROOT}/bench/*.cpp"
  "${ROOT}/fuzz/*.cpp")
# Appends to `bad` every line of the files that matches the include pattern,
# as "file: line".
function(collect_includes pattern)
  set(found "${bad}")
  foreach(f ${ARGN})
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]${pattern}")
    foreach(l ${lines})
      file(RELATIVE_PATH rel "${ROOT}" "${f}")
      string(STRIP "${l}" l)
      list(APPEND found "${rel}: ${l}")
    endforeach()
  endforeach()
  set(bad "${found}" PARENT_SCOPE)
endfunction()

set(bad "")
collect_includes("\\.\\./" ${files})
if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "relative includes walk around the layer order; name the folder from its root instead:\n${text}")
endif()

# A layer inside another layer's folder (sdk/sim above sdk/) is reachable
# through the outer layer's include root, which links the whole folder: the
# outer layer's own files must not include the inner one's headers.
foreach(inner "sdk/sim")
  get_filename_component(outer "${inner}" DIRECTORY)
  file(GLOB outer_files "${ROOT}/src/${outer}/*.h" "${ROOT}/src/${outer}/*.cpp")
  collect_includes("${inner}/" ${outer_files})
  if(bad)
    list(JOIN bad "\n" text)
    message(FATAL_ERROR "src/${outer} includes the layer above it, src/${inner}:\n${text}")
  endif()
endforeach()
