# Runs `rcc -binary` for one pack. rcc warns about a pack without files, which
# is a normal state for a pack whose content has not been added yet, so its
# output is shown only when it fails.
execute_process(
  COMMAND ${RCC} -binary ${QRC} -o ${OUT}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "rcc failed for ${QRC}:\n${output}")
endif()
