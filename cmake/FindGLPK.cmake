# GLPK, the independent LP solver the DEA tests and benchmark compare against.
# Debian's libglpk-dev ships no CMake or pkg-config file. GLPK is GPL: link it
# only into test and benchmark executables, never into a deliverable.
# Provides the imported target GLPK::glpk (global, so that test support
# libraries can carry it into the benchmark folders).
find_path(GLPK_INCLUDE_DIR NAMES glpk.h)
find_library(GLPK_LIBRARY NAMES glpk)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(GLPK
  REQUIRED_VARS GLPK_LIBRARY GLPK_INCLUDE_DIR
  REASON_FAILURE_MESSAGE
    "the DEA tests and benchmark check the solver against GLPK: install the Debian packages libglpk-dev and glpk-utils (scripts/setup does)")

if(GLPK_FOUND AND NOT TARGET GLPK::glpk)
  add_library(GLPK::glpk UNKNOWN IMPORTED GLOBAL)
  set_target_properties(GLPK::glpk PROPERTIES
    IMPORTED_LOCATION "${GLPK_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${GLPK_INCLUDE_DIR}")
endif()
mark_as_advanced(GLPK_INCLUDE_DIR GLPK_LIBRARY)
