# Run in Box2D's source folder once it is unpacked: b2_common.h defines the per-step motion caps
# unconditionally; this makes each definition give way to one made on the compiler's command line
# (cmake/Box2D.cmake makes it). Fails when the header does not hold the lines it expects.
set(header include/box2d/b2_common.h)
file(READ ${header} text)
foreach(cap b2_maxTranslation b2_maxRotation)
  string(REGEX MATCH "\n#define ${cap}[ \t]+[^\n]*" line "${text}")
  if(NOT line)
    message(FATAL_ERROR "${header}: no definition of ${cap} to make settable")
  endif()
  string(REPLACE "${line}" "\n#ifndef ${cap}${line}\n#endif" text "${text}")
endforeach()
file(WRITE ${header} "${text}")
