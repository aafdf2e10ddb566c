# Fails when a file of the core layers includes a Qt header or a header of a
# folder above them.
# Everything under <src>/core builds without Qt and without the program's
# windows, so that the numbers can be built, tested and fuzzed on their own; a
# target's links are checked at configure time, but an include of a header
# that happens to be inline would slip past the linker.
#   cmake -DSRC=<the src folder> -P check_core_includes.cmake
if(NOT SRC)
  message(FATAL_ERROR "SRC not set")
endif()
file(GLOB above LIST_DIRECTORIES TRUE RELATIVE "${SRC}" "${SRC}/*")
set(folders "")
foreach(name IN LISTS above)
  if(IS_DIRECTORY "${SRC}/${name}" AND NOT name STREQUAL "core")
    list(APPEND folders "${name}")
  endif()
endforeach()
list(JOIN folders "|" folders)
file(GLOB_RECURSE files LIST_DIRECTORIES FALSE
  "${SRC}/core/*.cpp" "${SRC}/core/*.h" "${SRC}/core/*.hpp" "${SRC}/core/*.inc")
# A Qt header by its usual spellings, a header of a folder above the core by
# its path from src, or a relative path that climbs out of the core.
set(qt "#[ \t]*include[ \t]*<(Q[A-Za-z]+|Qt[A-Za-z]*/[^>]*|q[a-z]+\\.h)>")
set(up "#[ \t]*include[ \t]*\"((${folders})/|(\\.\\./)+)")
set(found "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "${qt}|${up}")
  foreach(line IN LISTS lines)
    if(line MATCHES "${up}")
      # "../" may still land inside the core; only the climb out is wrong.
      string(REGEX MATCH "\"[^\"]+\"" target "${line}")
      string(REPLACE "\"" "" target "${target}")
      get_filename_component(dir "${file}" DIRECTORY)
      get_filename_component(where "${dir}/${target}" ABSOLUTE)
      string(FIND "${where}" "${SRC}/core/" at)
      if(at EQUAL 0 AND NOT line MATCHES "\"(${folders})/")
        continue()
      endif()
    endif()
    string(STRIP "${line}" line)
    file(RELATIVE_PATH name "${SRC}" "${file}")
    string(APPEND found "\n  ${name}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "core files include Qt or a folder above the core (move the code up, or the rule down into core):${found}")
endif()
list(LENGTH files count)
message(STATUS "${count} core files include neither Qt nor a folder above the core")
