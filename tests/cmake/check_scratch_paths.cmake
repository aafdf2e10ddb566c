# Fails when a test source names an absolute path in the machine's scratch or
# home folders (tmp, home, root at the root of the file system).
# Such a path exists only on the machine where the test was written: CI runs
# on a fresh machine with a fresh HOME and TMPDIR, and a test that reads or
# writes there passes or fails by accident. Tests reach the project's data
# through the paths CMake passes in and write only in their own temporary
# folder.
#   cmake -DROOT=<folder> [-DSKIP=<folder>] -P check_scratch_paths.cmake
if(NOT ROOT)
  message(FATAL_ERROR "ROOT not set")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES FALSE
  "${ROOT}/*.cpp" "${ROOT}/*.h" "${ROOT}/*.cxx" "${ROOT}/*.py" "${ROOT}/*.sh"
  "${ROOT}/*.cmake" "${ROOT}/CMakeLists.txt")
# A slash that starts a path (not one inside "build/tmp" or "${X}/tmp"),
# then the folder, then the end of the name or a deeper one.
set(pattern "(^|[^A-Za-z0-9_.~$}/-])/(tmp|home|root)([/\"' ]|$)")
set(found "")
foreach(file IN LISTS files)
  if(SKIP)
    string(FIND "${file}" "${SKIP}/" at)
    if(at EQUAL 0)
      continue()
    endif()
  endif()
  file(STRINGS "${file}" lines REGEX "${pattern}")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    file(RELATIVE_PATH name "${ROOT}" "${file}")
    string(APPEND found "\n  ${name}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "test sources name an absolute scratch path (use the test's own temporary folder):${found}")
endif()
list(LENGTH files count)
message(STATUS "${count} test sources name no absolute scratch path")
