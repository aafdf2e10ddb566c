# Debian ships NEWMAT without a CMake or pkg-config file.
# Provides the imported target NEWMAT::newmat; its headers are not warning-free,
# so they reach our targets as system includes.
find_path(NEWMAT_INCLUDE_DIR NAMES newmat/newmat.h)
find_library(NEWMAT_LIBRARY NAMES newmat)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(NEWMAT REQUIRED_VARS NEWMAT_LIBRARY NEWMAT_INCLUDE_DIR)

if(NEWMAT_FOUND AND NOT TARGET NEWMAT::newmat)
  add_library(NEWMAT::newmat UNKNOWN IMPORTED)
  set_target_properties(NEWMAT::newmat PROPERTIES
    IMPORTED_LOCATION "${NEWMAT_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${NEWMAT_INCLUDE_DIR}")
endif()
mark_as_advanced(NEWMAT_INCLUDE_DIR NEWMAT_LIBRARY)
