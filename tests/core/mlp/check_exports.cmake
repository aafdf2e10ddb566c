cmake_minimum_required(VERSION 3.25)
# Fails unless the library's defined dynamic symbols are exactly its exports
# (symbols a sanitizer adds to instrumented code are not the engine's).
execute_process(COMMAND "${NM}" -D --defined-only "${LIB}"
  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIB}")
endif()
string(REPLACE "\n" ";" lines "${out}")
set(allowed neteval1 neteval training obsprune)
set(found "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]* *[A-Za-z] (.+)$")
    set(name "${CMAKE_MATCH_1}")
    if(name MATCHES "^(__asan|__odr_asan|__sanitizer|__ubsan|_init$|_fini$|__bss_start$|_edata$|_end$)")
      continue()
    endif()
    # Clang gives the standard library's template instances their default
    # visibility, and its function-call check adds type information for the
    # function types it meets: weak copies, none of them the engine's.
    if(line MATCHES "^[0-9a-fA-F]* +[WwVv] "
       AND name MATCHES "^(_ZN?K?(St|Sa|9__gnu_cxx)|_ZT[IS]F)")
      continue()
    endif()
    list(FIND allowed "${name}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "engine symbol exported: ${name}")
    endif()
    list(APPEND found "${name}")
  endif()
endforeach()
foreach(name neteval1 neteval training obsprune)
  if(NOT name IN_LIST found)
    message(FATAL_ERROR "export missing: ${name}")
  endif()
endforeach()
