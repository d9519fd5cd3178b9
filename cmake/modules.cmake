# The modules of src/ and what each may include. A module is one folder; it is
# compiled against an include tree of its own (in the build folder) that holds
# only the modules below it, so an include of a module above it does not
# compile. The order, bottom first, is in ARCHITECTURE.md.
#
#   kidcare_module(<name> <folder> [USES <module>...])
#
# USES names the modules it builds on directly (theirs come with them).

set(KIDCARE_STAGE ${PROJECT_BINARY_DIR}/module_include)
set(KIDCARE_MODULES "")
set(KIDCARE_EXTERNAL_LIBS
  SDL2::SDL2 SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf
  box2d::box2d nlohmann_json::nlohmann_json ZLIB::ZLIB Threads::Threads)

function(kidcare_module name folder)
  cmake_parse_arguments(M "" "" "USES" ${ARGN})
  set(closure ${name})
  foreach(dep ${M_USES})
    if(NOT TARGET kidcare_mod_${dep})
      message(FATAL_ERROR "module ${name} uses ${dep}, which is not declared before it")
    endif()
    get_property(dep_closure GLOBAL PROPERTY KIDCARE_CLOSURE_${dep})
    list(APPEND closure ${dep_closure})
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set_property(GLOBAL PROPERTY KIDCARE_CLOSURE_${name} ${closure})
  set_property(GLOBAL PROPERTY KIDCARE_FOLDER_${name} ${folder})

  # The staged tree: links to the folders this module may see, under their
  # usual paths ("platform/render/camera.h").
  set(stage ${KIDCARE_STAGE}/${name})
  file(REMOVE_RECURSE ${stage})
  foreach(m ${closure})
    get_property(f GLOBAL PROPERTY KIDCARE_FOLDER_${m})
    get_filename_component(parent ${stage}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${f} ${stage}/${f} SYMBOLIC)
  endforeach()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/src/app/main\\.cpp$")
  add_library(kidcare_mod_${name} OBJECT ${sources})
  target_include_directories(kidcare_mod_${name} PRIVATE ${stage})
  target_link_libraries(kidcare_mod_${name} PRIVATE ${KIDCARE_EXTERNAL_LIBS})
  set(KIDCARE_MODULES ${KIDCARE_MODULES} ${name} PARENT_SCOPE)
endfunction()

# Links the object files of `modules` into one static library.
function(kidcare_module_library target)
  set(objects "")
  foreach(m ${ARGN})
    list(APPEND objects $<TARGET_OBJECTS:kidcare_mod_${m}>)
  endforeach()
  add_library(${target} STATIC ${objects})
endfunction()

# Checks that the rule holds: `module` can include `header` (expect "passes")
# or cannot (expect "fails").
function(kidcare_include_check module header expect)
  string(MAKE_C_IDENTIFIER "${module}_${header}" id)
  set(probe ${PROJECT_BINARY_DIR}/include_checks/${id}.cpp)
  file(WRITE ${probe} "#include \"${header}\"\n")
  add_test(NAME include_rule.${module}.${id}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${KIDCARE_STAGE}/${module} ${probe})
  if(expect STREQUAL "fails")
    set_tests_properties(include_rule.${module}.${id} PROPERTIES WILL_FAIL TRUE)
  endif()
endfunction()
