# Breaks a copy of the world in known ways and checks that the world lint reports each fault.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${BREAK} ${MAPS} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "break_world failed")
endif()

# A missing map stops the lint before the other checks.
execute_process(COMMAND ${LINT} ${OUT} --keeps ${KEEPS} RESULT_VARIABLE rc OUTPUT_VARIABLE text)
if(rc EQUAL 0 OR NOT text MATCHES "map 194: .*isky.vmp")
  message(FATAL_ERROR "missing map not reported:\n${text}")
endif()

# With the map back, every other fault is named.
file(COPY ${MAPS}/isky.vmp DESTINATION ${OUT})
execute_process(COMMAND ${LINT} ${OUT} --keeps ${KEEPS} RESULT_VARIABLE rc OUTPUT_VARIABLE text)
if(rc EQUAL 0)
  message(FATAL_ERROR "the lint passed a broken world:\n${text}")
endif()
foreach(expected
    "new-game cell map 0 \\(48, 58\\) not walkable"
    "Restrict gate missing at map 0 \\(23, 40\\)"
    "map 0 west edge at 30: open on the border of the globe"
    "map 0 east edge at 61 leads into a closed cell of map 1"
    "map 3 west edge at 45: open where no crossing is"
    "Warpstone at map 1 \\(74, 24\\) lands on a closed cell of map 2"
    "keeps-state cells differ from")
  if(NOT text MATCHES "${expected}")
    message(FATAL_ERROR "expected '${expected}' in:\n${text}")
  endif()
endforeach()
