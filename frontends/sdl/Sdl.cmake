# The SDL drawing shared by the desktop program, the browser's page and, later, the phone's: the
# drawing walk drawn, the pointer fed in. The including file provides the targets SDL2::SDL2,
# SDL2_ttf::SDL2_ttf and SDL2_image::SDL2_image (the system's packages on the desktop; on the web,
# the libraries scripts/web-deps built).
file(GLOB BRUMEWICK_SDL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/frontends/sdl/*.cpp
     ${PROJECT_SOURCE_DIR}/frontends/sdl/*.h)
add_library(brumewick_sdl STATIC ${BRUMEWICK_SDL_SOURCES})
target_include_directories(brumewick_sdl PUBLIC ${PROJECT_SOURCE_DIR}/frontends)
target_link_libraries(brumewick_sdl PUBLIC brumewick SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image)
