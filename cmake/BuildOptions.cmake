# brivola_build_options: the compile and link options of the project's own
# code, in one place: warnings (errors when BRIVOLA_WERROR is on) and the
# sanitizers named by BRIVOLA_SANITIZE. Every library links it PUBLIC, so
# whatever links a library (tests, tools, benchmarks) is built the same way;
# an executable that links no project library links it itself.
add_library(brivola_build_options INTERFACE)
target_compile_options(brivola_build_options INTERFACE -Wall -Wextra)
if(BRIVOLA_WERROR)
  target_compile_options(brivola_build_options INTERFACE -Werror)
endif()
if(BRIVOLA_SANITIZE)
  target_compile_options(brivola_build_options INTERFACE
    -fsanitize=${BRIVOLA_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(brivola_build_options INTERFACE -fsanitize=${BRIVOLA_SANITIZE})
endif()

# Fails the configure step when a subfolder of the calling folder has a
# CMakeLists.txt that no add_subdirectory line of the caller's CMakeLists.txt
# names: folders are added one by one, so a new folder cannot drop out of the
# build unnoticed. A folder built only under an option keeps its line inside
# the option's if() block.
function(brivola_check_folders_added)
  file(READ ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt listing)
  file(GLOB lists ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list ${lists})
    get_filename_component(folder ${list} DIRECTORY)
    get_filename_component(name ${folder} NAME)
    string(FIND "${listing}" "add_subdirectory(${name})" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${folder} has a CMakeLists.txt but "
                          "${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt has no add_subdirectory(${name})")
    endif()
  endforeach()
endfunction()
