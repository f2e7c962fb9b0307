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

# The checks of the pending list itself run on two maps the world passes, given lines in a copy of
# the list: map 3 keeps one need of its line, map 5 none.
file(READ ${PENDING} pending)
file(WRITE ${OUT}/pending.txt "${pending}3: Blaze; opens (85, 23)\n5: Medusa Box\n")

# With the map back, every other fault is named.
file(COPY ${MAPS}/isky.vmp DESTINATION ${OUT})
execute_process(COMMAND ${LINT} ${OUT} --keeps ${KEEPS} --pending ${OUT}/pending.txt --similar ${SIMILAR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE text)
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
    "keeps-state cells differ from"
    "map 2 \\(47, 62\\): event tile passes both Y = 62 and X = 47: only the first acts"
    "map 3: \"Blaze\" is met now: take it off the map's line in pending.txt"
    "the line of map 3 would read: 3: opens \\(85, 23\\)"
    "map 5 passes now: remove its line from pending.txt"
    "map 7 \\(40, 40\\): event tile, but the map does not react"
    "map 9: no event tile for the map's reaction"
    "map 11: no Blaze"
    "map 11 \\(94..95, 35\\), which the reaction opens, is open ground already"
    "map 13: no Camera Box sees a walkable cell"
    "crawler 12 of map 58 starts inside a blocking cell at \\(97, 57\\)"
    "map 72 \\(30, 30\\): the Red Key has no Red Lock"
    "lift 1 of map 93 crosses no gap"
    "lift 1 of map 182: no walkable landing beside the end of its path at \\(36, 74\\)"
    "map 191 passes now: remove its line from similar_pending.txt")
  if(NOT text MATCHES "${expected}")
    message(FATAL_ERROR "expected '${expected}' in:\n${text}")
  endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
