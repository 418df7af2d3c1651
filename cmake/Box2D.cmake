# Box2D 2.4.1, built here from Debian's source of it rather than taken as Debian's library: Box2D reads
# its per-step motion caps (b2_maxTranslation, b2_maxRotation) only when it is compiled, and the
# game's physics presets allow more than its defaults (2 units and a quarter turn a step). The
# original tarball Debian ships is downloaded once per build folder and used only when its SHA-256 is
# the one below (the checksum Debian's source description of 2.4.1-3 gives). It is compiled as a
# static library with position-independent code, so it links into the game's programs and into the
# engine's shared object of the sanitizer build alike, once.
include(FetchContent)

# The caps compiled into Box2D: the largest translation (units per step) and rotation (degrees per
# step) of the game's physics presets. The physics layer clamps a preset that asks for less.
set(VX_PHYSICS_MAX_TRANSLATION_PER_STEP 100)
set(VX_PHYSICS_MAX_ROTATION_PER_STEP_DEGREES 360)

FetchContent_Declare(vx_box2d
  URL https://deb.debian.org/debian/pool/main/b/box2d/box2d_2.4.1.orig.tar.gz
  URL_HASH SHA256=d6b4650ff897ee1ead27cf77a5933ea197cbeef6705638dd181adc2e816b23c2
  DOWNLOAD_EXTRACT_TIMESTAMP TRUE
  PATCH_COMMAND ${CMAKE_COMMAND} -P ${CMAKE_CURRENT_LIST_DIR}/box2d/SettableCaps.cmake)
FetchContent_GetProperties(vx_box2d)
if(NOT vx_box2d_POPULATED)
  FetchContent_Populate(vx_box2d)
endif()

# A source folder given instead (FETCHCONTENT_SOURCE_DIR_VX_BOX2D) is not patched: without the step
# above, the header's own caps would quietly win over the definitions below.
file(READ ${vx_box2d_SOURCE_DIR}/include/box2d/b2_common.h vx_box2d_common)
if(NOT vx_box2d_common MATCHES "#ifndef b2_maxTranslation" OR NOT vx_box2d_common MATCHES "#ifndef b2_maxRotation")
  message(FATAL_ERROR "Box2D in ${vx_box2d_SOURCE_DIR} does not let its motion caps be set: run cmake/box2d/SettableCaps.cmake in it")
endif()

file(GLOB vx_box2d_sources ${vx_box2d_SOURCE_DIR}/src/*/*.cpp)
add_library(box2d STATIC ${vx_box2d_sources})
add_library(box2d::box2d ALIAS box2d)
target_include_directories(box2d SYSTEM PUBLIC ${vx_box2d_SOURCE_DIR}/include)
target_include_directories(box2d PRIVATE ${vx_box2d_SOURCE_DIR}/src)
# PUBLIC: whoever includes Box2D's headers sees the caps Box2D was built with.
target_compile_definitions(box2d PUBLIC
  "b2_maxTranslation=(${VX_PHYSICS_MAX_TRANSLATION_PER_STEP}.0f * b2_lengthUnitsPerMeter)"
  "b2_maxRotation=(${VX_PHYSICS_MAX_ROTATION_PER_STEP_DEGREES}.0f / 180.0f * b2_pi)")
# The same floating-point rules as the game's code; Box2D's own warnings are not ours to fix. It
# stays uninstrumented in the sanitizer and fuzz builds, as the distribution's library was, and out
# of the link-time optimisation of the game's code.
target_compile_options(box2d PRIVATE ${VX_DETERMINISM_FLAGS} -w)
set_target_properties(box2d PROPERTIES CXX_STANDARD 11 CXX_EXTENSIONS OFF POSITION_INDEPENDENT_CODE ON
  INTERPROCEDURAL_OPTIMIZATION OFF)
