# Run by CPack between staging the packages' files and building the packages.
# - Debian installs the programs of a game in /usr/games, where `cmake --install`
#   puts them in bin/ (which every PATH holds, whatever the prefix). The
#   programs find their data from either place (../share/brivola).
# - The stripped executables also lose the .comment and .note sections, which
#   hold only the compiler's name, as Debian's own packages do.
set(game_usr ${CPACK_TEMPORARY_DIRECTORY}/game/usr)
if(EXISTS ${game_usr}/bin)
  file(RENAME ${game_usr}/bin ${game_usr}/games)
endif()

find_program(objcopy objcopy REQUIRED)
file(GLOB executables ${game_usr}/games/* ${CPACK_TEMPORARY_DIRECTORY}/server/usr/bin/*)
foreach(executable ${executables})
  execute_process(COMMAND ${objcopy} --remove-section=.comment --remove-section=.note ${executable}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "objcopy failed on ${executable}")
  endif()
endforeach()
