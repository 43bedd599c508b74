# One warning list for every target of the project.
set(VEMLA_WARNING_FLAGS
  -Wall -Wextra -Wpedantic
  -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion -Wformat=2
  -Wimplicit-fallthrough -Wmisleading-indentation
)
# gcc's own (clang, which builds the fuzz targets, does not know them).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND VEMLA_WARNING_FLAGS -Wduplicated-cond -Wduplicated-branches -Wlogical-op)
endif()

function(vemla_target_defaults target)
  target_compile_options(${target} PRIVATE ${VEMLA_WARNING_FLAGS}
    # The model must give the same digits on every machine: no fused multiply-add.
    -ffp-contract=off)
  if(VEMLA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
