# The libraries of the platform layer; every one but Box2D is a Debian package named in
# scripts/install-deps (Box2D is built from Debian's source, see Box2D.cmake).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
include(Box2D)
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(POLYCLIPPING REQUIRED IMPORTED_TARGET polyclipping)
# The replay video export: MP4 muxing, H.264 or MPEG-4 Part 2 video, AAC sound.
pkg_check_modules(LIBAV REQUIRED IMPORTED_TARGET libavcodec libavformat libavutil libswscale)
# Debian's proton-cpp pkg-config file names modules the distribution does not ship; find it directly.
find_library(PROTON_CPP_LIBRARY qpid-proton-cpp REQUIRED)
find_library(PROTON_LIBRARY qpid-proton REQUIRED)
find_path(PROTON_CPP_INCLUDE_DIR proton/container.hpp REQUIRED)
add_library(vx_proton_cpp INTERFACE)
target_link_libraries(vx_proton_cpp INTERFACE ${PROTON_CPP_LIBRARY} ${PROTON_LIBRARY})
target_include_directories(vx_proton_cpp INTERFACE ${PROTON_CPP_INCLUDE_DIR})
# Debian builds cpp-httplib as a library; its header alone does not link. The library is built with
# TLS and compression, and its classes change with those switches, so every user sees the same ones.
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
find_library(HTTPLIB_LIBRARY cpp-httplib REQUIRED)
add_library(vx_httplib INTERFACE)
target_include_directories(vx_httplib INTERFACE ${HTTPLIB_INCLUDE_DIR})
target_compile_definitions(vx_httplib INTERFACE CPPHTTPLIB_OPENSSL_SUPPORT CPPHTTPLIB_ZLIB_SUPPORT
  CPPHTTPLIB_BROTLI_SUPPORT)
target_link_libraries(vx_httplib INTERFACE ${HTTPLIB_LIBRARY})
find_path(STB_INCLUDE_DIR stb_image_write.h PATHS /usr/include/stb REQUIRED)
if(VX_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(VX_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
