# Installing: the program, its content, the desktop entry, the icons, the
# AppStream metadata, the man page and the notices, in the standard places
# (GNUInstallDirs); cmake/package.cmake makes a Debian package of them.
#
# The program finds its content beside itself, not in the working folder: in a
# build tree through the content/ link made here, in an installed tree at
# ../share/kidcare/content (so an unpacked or moved copy works too), else in
# the folder it was installed to, compiled in below.

include(GNUInstallDirs)

set(KIDCARE_APP_ID com.kidcare.game)
set(KIDCARE_CONTENT_DESTINATION ${CMAKE_INSTALL_DATADIR}/kidcare/content)
set(KIDCARE_GENERATED ${PROJECT_BINARY_DIR}/generated)

target_compile_definitions(kidcare PRIVATE
  KIDCARE_VERSION="${PROJECT_VERSION}"
  KIDCARE_INSTALLED_CONTENT_DIR="${CMAKE_INSTALL_FULL_DATADIR}/kidcare/content"
  KIDCARE_INSTALLED_DOC_DIR="${CMAKE_INSTALL_FULL_DOCDIR}")

# The notices travel inside the program (kidcare --licenses).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/licenses/NOTICE.txt)
file(READ ${PROJECT_SOURCE_DIR}/licenses/NOTICE.txt KIDCARE_NOTICE)
if(KIDCARE_NOTICE MATCHES "\\)notice\"")
  message(FATAL_ERROR "licenses/NOTICE.txt may not hold the text )notice\"")
endif()
file(CONFIGURE OUTPUT ${KIDCARE_GENERATED}/kidcare_notice.h @ONLY CONTENT
"#pragma once
// Made by the build from licenses/NOTICE.txt.
namespace kc {
inline constexpr char kNoticeText[] = R\"notice(@KIDCARE_NOTICE@)notice\";
}  // namespace kc
")
target_include_directories(kidcare PRIVATE ${KIDCARE_GENERATED})

# A build tree holds its program and a link to the source's content side by
# side, as an installed tree does.
if(NOT PROJECT_BINARY_DIR STREQUAL PROJECT_SOURCE_DIR AND NOT EXISTS ${PROJECT_BINARY_DIR}/content
   AND NOT IS_SYMLINK ${PROJECT_BINARY_DIR}/content)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${PROJECT_BINARY_DIR}/content SYMBOLIC)
endif()

# The icon: composed from the game's sprites, then rasterised at the usual
# sizes by a small tool with the game's own SVG reader.
set(icon_sprites girl0_head ear cheeks eyes_open mouth_smile pupil girl0_hair_front)
list(TRANSFORM icon_sprites PREPEND ${PROJECT_SOURCE_DIR}/content/sprites/)
list(TRANSFORM icon_sprites APPEND .svg)
set(icon_svg ${KIDCARE_GENERATED}/${KIDCARE_APP_ID}.svg)
add_custom_command(OUTPUT ${icon_svg}
  COMMAND ${CMAKE_COMMAND} -DSPRITES=${PROJECT_SOURCE_DIR}/content/sprites -DOUT=${icon_svg}
          -P ${PROJECT_SOURCE_DIR}/cmake/compose_icon.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/compose_icon.cmake ${icon_sprites}
  COMMENT "Composing the application icon")
add_executable(kidcare_render_icon packaging/render_icon.cpp)
target_link_libraries(kidcare_render_icon PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
set(icon_pngs)
foreach(size 16 22 24 32 48 64 128 256 512)
  set(png ${KIDCARE_GENERATED}/icons/${size}x${size}/${KIDCARE_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KIDCARE_GENERATED}/icons/${size}x${size}
    # A sanitizer build's tool must not fail the build over SDL's own leaks.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:kidcare_render_icon> ${icon_svg} ${png} ${size}
    DEPENDS kidcare_render_icon ${icon_svg}
    COMMENT "Rasterising the ${size}x${size} icon")
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(kidcare_icons ALL DEPENDS ${icon_svg} ${icon_pngs})
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Texts filled with the version; Debian wants the man page and the changelog
# compressed, without a time stamp.
configure_file(packaging/${KIDCARE_APP_ID}.metainfo.xml.in
  ${KIDCARE_GENERATED}/${KIDCARE_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/kidcare.6.in ${KIDCARE_GENERATED}/kidcare.6 @ONLY)
configure_file(packaging/changelog.in ${KIDCARE_GENERATED}/changelog @ONLY)
find_program(KIDCARE_GZIP gzip REQUIRED)
foreach(text kidcare.6 changelog)
  add_custom_command(OUTPUT ${KIDCARE_GENERATED}/${text}.gz
    COMMAND ${KIDCARE_GZIP} -9nkf ${KIDCARE_GENERATED}/${text}
    DEPENDS ${KIDCARE_GENERATED}/${text})
endforeach()
add_custom_target(kidcare_docs ALL
  DEPENDS ${KIDCARE_GENERATED}/kidcare.6.gz ${KIDCARE_GENERATED}/changelog.gz)

# Debian's copyright file: the licences of what the package holds, each text
# indented as the format asks.
function(kidcare_copyright_text file out)
  file(READ ${file} text)
  string(REPLACE "\r" "" text "${text}")
  string(STRIP "${text}" text)
  while(text MATCHES "\n[ \t]*\n")
    string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
  endwhile()
  string(REPLACE "\n" "\n " text "${text}")
  set(${out} " ${text}" PARENT_SCOPE)
endfunction()
kidcare_copyright_text(${PROJECT_SOURCE_DIR}/licenses/MIT-Box2D.txt EXPAT_TEXT)
string(REGEX REPLACE "^.*\n (Permission is hereby)" " \\1" EXPAT_TEXT "${EXPAT_TEXT}")
kidcare_copyright_text(${PROJECT_SOURCE_DIR}/content/fonts/Comfortaa-OFL.txt OFL_TEXT)
configure_file(packaging/copyright.in ${KIDCARE_GENERATED}/copyright @ONLY)

install(TARGETS kidcare RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${KIDCARE_CONTENT_DESTINATION})
install(FILES packaging/${KIDCARE_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KIDCARE_GENERATED}/${KIDCARE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KIDCARE_GENERATED}/kidcare.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES
  LICENSE
  licenses/NOTICE.txt
  licenses/zlib-SDL2.txt
  licenses/MIT-Box2D.txt
  licenses/MIT-nlohmann-json.txt
  content/fonts/Comfortaa-OFL.txt
  ${KIDCARE_GENERATED}/copyright
  ${KIDCARE_GENERATED}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES PRIVACY.md DESTINATION ${CMAKE_INSTALL_DOCDIR} OPTIONAL)

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
