# Records SCENARIO with SIM, verifies the replay, and checks what a replay refuses.
function(run status pattern)
  execute_process(COMMAND ${SIM} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 300)
  if(NOT rc STREQUAL "${status}")
    message(FATAL_ERROR "velmora-sim ${ARGN}: status ${rc}, expected ${status}\n${out}${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "velmora-sim ${ARGN}: output does not match '${pattern}':\n${out}${err}")
  endif()
endfunction()

# A copy of the recording with one line changed.
function(variant name from to)
  file(READ ${WORK}/walk.vrec text)
  string(REGEX REPLACE "${from}" "${to}" changed "${text}")
  if(changed STREQUAL text)
    message(FATAL_ERROR "variant ${name}: '${from}' not found in the recording")
  endif()
  file(WRITE ${WORK}/${name}.vrec "${changed}")
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{HOME} ${WORK})
unset(ENV{XDG_DATA_HOME})

run(0 "" --record ${WORK}/walk.vrec ${SCENARIO})
file(STRINGS ${WORK}/walk.vrec lines)
list(GET lines 0 magic)
if(NOT magic STREQUAL "velmora recording 1")
  message(FATAL_ERROR "the recording begins '${magic}'")
endif()
# The seed and the inputs by step are there: the arrows held and let go, the typed letters.
foreach(pattern "^seed 7$" "^[0-9]+ h 40 1$" "^[0-9]+ h 40 0$" "^[0-9]+ c 108 0$"
        "^[0-9]+ c 51 0$" "^end [0-9]+ 0 ")
  set(found FALSE)
  foreach(line ${lines})
    if(line MATCHES "${pattern}")
      set(found TRUE)
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "no line '${pattern}' in the recording:\n${lines}")
  endif()
endforeach()

run(0 "verified: the game ended as recorded" --replay ${WORK}/walk.vrec --verify)

# A recording whose noted end the game does not reach fails the check, naming what differs.
variant(other_end "\nend ([0-9]+) ([0-9]+) ([0-9.]+) ([0-9.]+) ([0-9]+) ([0-9]+)"
        "\nend \\1 \\2 \\3 \\4 \\5 9999")
run(1 "time: recorded 9999, replayed" --replay ${WORK}/other_end.vrec --verify)
# Without the arrow held down the game ends elsewhere.
variant(other_input "\n([0-9]+) h 40 1\n" "\n")
run(1 "position: recorded" --replay ${WORK}/other_input.vrec --verify)

# Another program version with the same rules and maps plays it; other rules or maps do not.
variant(other_program "\nprogram [^\n]*" "\nprogram 0.9.0")
run(0 "verified" --replay ${WORK}/other_program.vrec --verify)
variant(other_rules "\nrules [0-9]+" "\nrules 999")
run(2 "other_rules.vrec: recorded by velmora 0?[0-9.]+ under rules 999.*cannot play it back"
    --replay ${WORK}/other_rules.vrec --verify)
variant(other_maps "\nmaps [0-9a-f]+" "\nmaps 0123456789abcdef")
run(2 "other_maps.vrec: recorded by velmora [0-9.]+ on other maps.*cannot play it back"
    --replay ${WORK}/other_maps.vrec)

# Broken files are refused with the file and line.
variant(broken "\ninputs\n([0-9]+) " "\ninputs\nsoon ")
run(2 "broken.vrec, line [0-9]+: STEP KIND KEY VALUE expected" --replay ${WORK}/broken.vrec)
file(WRITE ${WORK}/not_one.vrec "hello\n")
run(2 "not_one.vrec, line 1: not a Velmora recording" --replay ${WORK}/not_one.vrec)
variant(no_end "\nend [^\n]*" "")
run(2 "notes no end state" --replay ${WORK}/no_end.vrec --verify)

# What a recording cannot hold is refused before it is recorded.
file(WRITE ${WORK}/give.scn "seed 1\nstart\ngive \"Napalm\"\ntick 5\n")
run(2 "give.scn:3: give changes the game from outside its input" --record ${WORK}/give.vrec
    ${WORK}/give.scn)
message(STATUS "recordings replay, verify and refuse as expected")
