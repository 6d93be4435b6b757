# The SDL drawing shared by the desktop program, the browser's page and, later, the phone's: the
# drawing walk drawn, the pointer fed in. The including file provides the targets SDL2::SDL2,
# SDL2_ttf::SDL2_ttf and SDL2_image::SDL2_image (the system's packages on the desktop; on the web,
# the libraries scripts/web-deps built).
#
# Like a layer of the game it is compiled against an include folder of its own: its own headers,
# the engine's contract (the drawing walk, pointer routing, the widgets) and base below it, and
# app for the desktop's keys (app/Navigation.h). Nothing else of the game, so the drawing cannot
# reach into the rules.
file(GLOB BRUMEWICK_SDL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/frontends/sdl/*.cpp
     ${PROJECT_SOURCE_DIR}/frontends/sdl/*.h)
add_library(brumewick_sdl STATIC ${BRUMEWICK_SDL_SOURCES})
set(sdl_view ${BRUMEWICK_LAYER_VIEWS}/sdl)
file(MAKE_DIRECTORY ${sdl_view})
foreach(seen sdl:frontends/sdl base:src/base engine:src/engine app:src/app)
  string(REPLACE ":" ";" pair ${seen})
  list(GET pair 0 link)
  list(GET pair 1 folder)
  if(NOT EXISTS ${sdl_view}/${link})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${sdl_view}/${link} SYMBOLIC)
  endif()
endforeach()
target_include_directories(brumewick_sdl PRIVATE ${sdl_view} INTERFACE ${PROJECT_SOURCE_DIR}/frontends)
target_link_libraries(brumewick_sdl PUBLIC brumewick_app SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image)
