# Makes the application icon from the game's own sprites: the first girl's
# face, put together as her prefab places it (100 pixels to a unit), on a
# rounded pastel tile.
#   cmake -DSPRITES=content/sprites -DOUT=icon.svg -P compose_icon.cmake
cmake_minimum_required(VERSION 3.20)

# Each layer: sprite, then the transform that places it in the head sprite's
# pixels (y down), in drawing order.
set(layers
  "girl0_head.svg|translate(0 0)"
  "ear.svg|translate(315 160)"
  "ear.svg|translate(65 160) scale(-1 1)"
  "cheeks.svg|translate(60 220)"
  "eyes_open.svg|translate(80 145)"
  "mouth_smile.svg|translate(135 240)"
  "pupil.svg|translate(121 175)"
  "pupil.svg|translate(225 175)"
  "girl0_hair_front.svg|translate(0 0)")

set(svg "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">
  <!-- Made by the build from content/sprites (cmake/compose_icon.cmake). -->
  <defs>
    <linearGradient id=\"tile\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">
      <stop offset=\"0%\" stop-color=\"#FFE3EE\"/>
      <stop offset=\"100%\" stop-color=\"#E6D9FF\"/>
    </linearGradient>
  </defs>
  <rect x=\"8\" y=\"8\" width=\"496\" height=\"496\" rx=\"104\" ry=\"104\" fill=\"url(#tile)\" stroke=\"#D9B8E8\" stroke-width=\"6\"/>
  <g transform=\"translate(256 270) scale(1.12) translate(-190 -200)\">
")
foreach(layer IN LISTS layers)
  string(REGEX REPLACE "\\|.*$" "" sprite "${layer}")
  string(REGEX REPLACE "^[^|]*\\|" "" transform "${layer}")
  file(READ "${SPRITES}/${sprite}" text)
  # Only what is inside the sprite's <svg> element.
  string(FIND "${text}" "<svg" open)
  string(FIND "${text}" "</svg>" close REVERSE)
  if(open LESS 0 OR close LESS 0)
    message(FATAL_ERROR "${SPRITES}/${sprite}: no <svg> element")
  endif()
  string(SUBSTRING "${text}" ${open} -1 text)
  string(FIND "${text}" ">" body)
  math(EXPR body "${body} + 1")
  string(FIND "${text}" "</svg>" close REVERSE)
  math(EXPR length "${close} - ${body}")
  string(SUBSTRING "${text}" ${body} ${length} text)
  string(APPEND svg "  <g transform=\"${transform}\"><!-- ${sprite} -->${text}</g>\n")
endforeach()
string(APPEND svg "  </g>\n</svg>\n")
file(WRITE "${OUT}" "${svg}")
