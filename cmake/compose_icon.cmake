# Makes the application icon from the game's own sprites: the first girl's
# face, put together as her prefab places it (100 pixels to a unit), on a
# rounded pastel tile.
#   cmake -DSPRITES=content/sprites -DOUT=icon.svg -P compose_icon.cmake
# -DMASKABLE=ON makes the web app's maskable icon instead: a phone crops that
# one to its own shape (a circle, a squircle), so the tile fills the square to
# its edges and the whole face, pigtails and all, sits well inside the circle
# of 40 % of the size that every crop keeps.
cmake_minimum_required(VERSION 3.20)
option(MASKABLE "the full-bleed variant for phones to crop" OFF)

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

if(MASKABLE)
  # The face's own centre goes to the middle, at the scale that keeps the
  # pigtails' tips 196 pixels of 512 from it: inside the 204.8 a crop keeps.
  set(tile "<rect width=\"512\" height=\"512\" fill=\"url(#tile)\"/>")
  set(place "translate(256 256) scale(0.91) translate(-190 -205)")
else()
  set(tile "<rect x=\"8\" y=\"8\" width=\"496\" height=\"496\" rx=\"104\" ry=\"104\" fill=\"url(#tile)\" stroke=\"#D9B8E8\" stroke-width=\"6\"/>")
  set(place "translate(256 270) scale(1.12) translate(-190 -200)")
endif()

set(svg "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">
  <!-- Made by the build from content/sprites (cmake/compose_icon.cmake). -->
  <defs>
    <linearGradient id=\"tile\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">
      <stop offset=\"0%\" stop-color=\"#FFE3EE\"/>
      <stop offset=\"100%\" stop-color=\"#E6D9FF\"/>
    </linearGradient>
  </defs>
  ${tile}
  <g transform=\"${place}\">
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
