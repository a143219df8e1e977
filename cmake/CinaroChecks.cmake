# Compiler checks that apply to everything built, whatever folder it sits in.

# CINARO_WERROR: warnings stop the build (CI turns it on).
option(CINARO_WERROR "Treat compiler warnings as errors" OFF)
if(CINARO_WERROR)
  add_compile_options(-Werror)
endif()

# CINARO_SANITIZE: "address,undefined" or "thread" (or one of address and
# undefined alone) instruments every library, program and test.
set(CINARO_SANITIZE "" CACHE STRING "Sanitizers for everything built: address,undefined or thread")
set_property(CACHE CINARO_SANITIZE PROPERTY STRINGS "" "address,undefined" "thread")
if(CINARO_SANITIZE)
  if(CINARO_FUZZ)
    message(FATAL_ERROR "CINARO_SANITIZE: the fuzz build chooses its own sanitizers")
  endif()
  string(REPLACE "," ";" _sanitizers "${CINARO_SANITIZE}")
  foreach(_s IN LISTS _sanitizers)
    if(NOT _s MATCHES "^(address|undefined|thread)$")
      message(FATAL_ERROR "CINARO_SANITIZE: unknown sanitizer '${_s}' (address, undefined, thread)")
    endif()
  endforeach()
  if("thread" IN_LIST _sanitizers AND "address" IN_LIST _sanitizers)
    message(FATAL_ERROR "CINARO_SANITIZE: thread cannot be combined with address")
  endif()
  # Frame pointers keep the reports' stacks whole; undefined behaviour stops
  # the program, so a test cannot pass over it.
  add_compile_options(-fsanitize=${CINARO_SANITIZE} -fno-omit-frame-pointer)
  if("undefined" IN_LIST _sanitizers)
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
  add_link_options(-fsanitize=${CINARO_SANITIZE})
endif()
