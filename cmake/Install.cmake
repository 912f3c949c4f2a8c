# What `cmake --install` and the packages put where. Two components, one per
# Debian package:
#   game    brivola and brivola-bot in bin/, their data under share/brivola
#           (language files, help pages, screenshots), the desktop entry, the
#           icons at every size, the AppStream metadata, the manual pages;
#   server  brivola-server, its manual page, and, for the package only, its
#           systemd unit and its options file /etc/default/brivola-server.
# Each package also carries share/doc/<package>/copyright and changelog.gz, and
# its lintian overrides (each tag with the reason it stays).
# The files outside the prefix (the unit, /etc/default) and the lintian
# overrides are EXCLUDE_FROM_ALL:
# a plain `cmake --install --prefix ~/.local` leaves the system alone, while
# the packages, installed component by component, carry them.

# The web address the AppStream metadata names: the homepage, and where the
# screenshots painted here are published.
set(BRIVOLA_HOMEPAGE "https://brivola.quenzar.com/")
set(desktop_data_dir ${PROJECT_BINARY_DIR}/desktop-data)
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)

# The version of the top entries of the changelog and of the metainfo's
# releases must be the program's: a release bumps all three together.
file(STRINGS ${packaging_dir}/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^brivola \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with '${changelog_top}', "
                      "not the entry of version ${PROJECT_VERSION}")
endif()
file(READ ${PROJECT_SOURCE_DIR}/app/desktop/com.quenzar.brivola.metainfo.xml.in metainfo_text)
string(FIND "${metainfo_text}" "<release version=\"${PROJECT_VERSION}\"" release_at)
if(release_at EQUAL -1)
  message(FATAL_ERROR "the metainfo's releases do not list version ${PROJECT_VERSION}")
endif()

# Compressed as Debian wants documentation: gzip -9 without name or time stamp.
function(brivola_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9nc ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${output}")
endfunction()

set(desktop_outputs)
foreach(package brivola brivola-server)
  brivola_gzip(${packaging_dir}/changelog ${desktop_data_dir}/doc/${package}/changelog.gz)
  list(APPEND desktop_outputs ${desktop_data_dir}/doc/${package}/changelog.gz)
endforeach()
set(manual_pages)
foreach(page brivola.6 brivola-bot.6 brivola-server.8)
  brivola_gzip(${packaging_dir}/man/${page} ${desktop_data_dir}/man/${page}.gz)
  list(APPEND manual_pages ${desktop_data_dir}/man/${page}.gz)
endforeach()
list(APPEND desktop_outputs ${manual_pages})

install(TARGETS brivola-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
install(FILES ${desktop_data_dir}/man/brivola-server.8.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man8 COMPONENT server)
install(FILES ${packaging_dir}/copyright ${desktop_data_dir}/doc/brivola-server/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brivola-server COMPONENT server)
install(FILES ${packaging_dir}/lintian/brivola-server
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT server EXCLUDE_FROM_ALL)
install(FILES ${packaging_dir}/brivola-server.service
        DESTINATION /lib/systemd/system COMPONENT server EXCLUDE_FROM_ALL)
install(FILES ${packaging_dir}/brivola-server.default
        DESTINATION /etc/default RENAME brivola-server COMPONENT server EXCLUDE_FROM_ALL)

if(BRIVOLA_GUI)
  # The desktop icons (cardgen draws them, the SVG from the same shapes) and
  # the screenshots of the metainfo (brivola-shot paints them), both at build time.
  set(icon_theme ${desktop_data_dir}/icons/hicolor)
  set(icon_files ${icon_theme}/scalable/apps/brivola.svg)
  foreach(size 16 24 32 48 64 128 256)
    list(APPEND icon_files ${icon_theme}/${size}x${size}/apps/brivola.png)
  endforeach()
  add_custom_command(OUTPUT ${icon_files}
    COMMAND brivola-cardgen --icons ${icon_theme}
    DEPENDS brivola-cardgen
    COMMENT "Drawing the desktop icons"
    VERBATIM)
  list(APPEND desktop_outputs ${icon_files})

  # name | brivola-shot options | caption
  set(screenshots
    "table|--seed 12 --moves 11|A hand under way: your cards at the bottom, the cards on the table in the middle"
    "score|--seed 12 --moves 40 --result --earlier 7:5|The score of a hand: cards, Diamonds, primiera, the seven of Diamonds and sweeps"
    "neapolitan|--seed 5 --moves 7 --style 4|The same game with the Neapolitan cards, one of six regional deck styles")
  set(BRIVOLA_METAINFO_SCREENSHOTS "")
  set(screenshot_files)
  foreach(entry ${screenshots})
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 1 options)
    list(GET fields 2 caption)
    separate_arguments(options UNIX_COMMAND "${options}")
    set(file ${desktop_data_dir}/screenshots/${name}.png)
    add_custom_command(OUTPUT ${file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_data_dir}/screenshots
      COMMAND brivola-shot --out ${file} --lang ${PROJECT_SOURCE_DIR}/config/lang/English ${options}
      DEPENDS brivola-shot
      COMMENT "Painting the screenshot ${name}.png"
      VERBATIM)
    list(APPEND screenshot_files ${file})
    if(BRIVOLA_METAINFO_SCREENSHOTS STREQUAL "")
      set(kind " type=\"default\"")
    else()
      set(kind "")
    endif()
    string(APPEND BRIVOLA_METAINFO_SCREENSHOTS
      "    <screenshot${kind}>\n"
      "      <caption>${caption}</caption>\n"
      "      <image type=\"source\">${BRIVOLA_HOMEPAGE}screenshots/${name}.png</image>\n"
      "    </screenshot>\n")
  endforeach()
  list(APPEND desktop_outputs ${screenshot_files})
  configure_file(${PROJECT_SOURCE_DIR}/app/desktop/com.quenzar.brivola.metainfo.xml.in
                 ${desktop_data_dir}/com.quenzar.brivola.metainfo.xml @ONLY)

  install(TARGETS brivola brivola-bot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/config ${PROJECT_SOURCE_DIR}/help
          DESTINATION ${CMAKE_INSTALL_DATADIR}/brivola COMPONENT game)
  install(FILES ${screenshot_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/brivola/screenshots
          COMPONENT game)
  install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/com.quenzar.brivola.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
  install(FILES ${desktop_data_dir}/com.quenzar.brivola.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
  install(DIRECTORY ${icon_theme} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT game)
  install(FILES ${desktop_data_dir}/man/brivola.6.gz ${desktop_data_dir}/man/brivola-bot.6.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
  install(FILES ${packaging_dir}/copyright ${desktop_data_dir}/doc/brivola/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brivola COMPONENT game)
  install(FILES ${packaging_dir}/lintian/brivola
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT game EXCLUDE_FROM_ALL)
endif()

add_custom_target(brivola_desktop_data ALL DEPENDS ${desktop_outputs})
