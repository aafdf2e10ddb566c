# Runs the fixture configuration once per case and checks the outcome.
function(configure_case case expect_ok expect_text)
  set(dir "${WORK_DIR}/${case}")
  file(REMOVE_RECURSE "${dir}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${FIXTURE_DIR}" -B "${dir}" -G "${GENERATOR}"
      -DFIXTURE_CASE=${case} -DAMELDO_CMAKE_DIR=${AMELDO_CMAKE_DIR} -DQt6_DIR=${Qt6_DIR}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(expect_ok AND NOT result EQUAL 0)
    message(FATAL_ERROR "case ${case}: configuration failed\n${out}\n${err}")
  endif()
  if(NOT expect_ok)
    if(result EQUAL 0)
      message(FATAL_ERROR "case ${case}: configuration passed but must fail")
    endif()
    string(FIND "${err}" "${expect_text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "case ${case}: message lacks '${expect_text}'\n${err}")
    endif()
  endif()
  message(STATUS "case ${case}: as expected")
  # A failing case keeps its folder to be looked at; a passing one leaves
  # nothing behind in the build tree.
  file(REMOVE_RECURSE "${dir}")
endfunction()

configure_case(clean TRUE "")
configure_case(core_links_ui FALSE "core target 'fixture_core' links ui target 'fixture_ui'")
configure_case(core_links_qt FALSE "core target 'fixture_core' links Qt target 'Qt6::Core'")
configure_case(kit_links_document FALSE "ui-base target 'ameldo_kit' links ui target 'ameldo_document'")
configure_case(view_links_app FALSE "ui target 'fixture_view' links app target 'fixture_app'")
file(REMOVE_RECURSE "${WORK_DIR}")
