# The web build (emscripten, `make web`): the game's layers, the browser's platform and the page,
# linked against the SDL2, SDL2_ttf, SDL2_image and FreeType that scripts/web-deps built from
# Debian's sources into BRUMEWICK_WEB_DEPS. Writes the page's folder, BRUMEWICK_WEB_DIST.
set(BRUMEWICK_WEB_DEPS "" CACHE PATH "the prefix scripts/web-deps built the SDL libraries into")
set(BRUMEWICK_WEB_DIST ${CMAKE_BINARY_DIR}/dist CACHE PATH "the folder a static server serves")
if(NOT EXISTS ${BRUMEWICK_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "BRUMEWICK_WEB_DEPS must name the prefix scripts/web-deps prints (make web passes it)")
endif()

brumewick_layer(platform_web FOLDER platform/web SEES base engine)
# The browser's file system is a POSIX one: the whole-file reads and replacements are the desktop's.
target_sources(brumewick_platform_web PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/posix/WholeFiles.cpp)

# The libraries scripts/web-deps built, under the names the system's packages give them, and the
# SDL drawing the desktop program uses, built on them.
set(deps ${BRUMEWICK_WEB_DEPS}/lib)
add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION ${deps}/libSDL2.a
                      INTERFACE_INCLUDE_DIRECTORIES ${BRUMEWICK_WEB_DEPS}/include/SDL2)
add_library(brumewick_web_freetype STATIC IMPORTED)
set_target_properties(brumewick_web_freetype PROPERTIES IMPORTED_LOCATION ${deps}/libfreetype.a)
add_library(SDL2_ttf::SDL2_ttf STATIC IMPORTED)
set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES IMPORTED_LOCATION ${deps}/libSDL2_ttf.a
                      INTERFACE_LINK_LIBRARIES "brumewick_web_freetype;SDL2::SDL2")
add_library(SDL2_image::SDL2_image STATIC IMPORTED)
set_target_properties(SDL2_image::SDL2_image PROPERTIES IMPORTED_LOCATION ${deps}/libSDL2_image.a
                      INTERFACE_LINK_LIBRARIES SDL2::SDL2)
include(${PROJECT_SOURCE_DIR}/frontends/sdl/Sdl.cmake)

set(web ${PROJECT_SOURCE_DIR}/frontends/web)
file(GLOB_RECURSE BRUMEWICK_WEB_SOURCES CONFIGURE_DEPENDS ${web}/*.cpp ${web}/*.h)
add_executable(brumewick_web ${BRUMEWICK_WEB_SOURCES})
set_target_properties(brumewick_web PROPERTIES OUTPUT_NAME brumewick SUFFIX .js
                      RUNTIME_OUTPUT_DIRECTORY ${BRUMEWICK_WEB_DIST})
target_include_directories(brumewick_web PRIVATE ${PROJECT_SOURCE_DIR}/frontends ${web})
target_link_libraries(brumewick_web PRIVATE brumewick brumewick_sdl brumewick_platform_web)

# (Options that repeat, such as --pre-js, go as SHELL: so that CMake does not merge them.)
# The shipped assets but their icons (the page's are in its manifest), and the fonts the texts
# are drawn with (body and bold) where the assets bring none: the system's DejaVu Sans, cut down
# to the characters the game can show (FontSubset.py, which fails the build when one of the
# game's texts has a character the font lacks), packed where the assets' own would be.
set(pack "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets" "SHELL:--exclude-file README.md"
         "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/icons")
find_program(BRUMEWICK_PYTHON3 python3 PATHS /usr/bin NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
set(system_fonts)
set(cut_fonts)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(EXISTS ${PROJECT_SOURCE_DIR}/assets/fonts/${font})
    continue()
  endif()
  string(MAKE_C_IDENTIFIER ${font} id)
  find_file(BRUMEWICK_WEB_FONT_${id} ${font} PATHS /usr/share/fonts/truetype/dejavu NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
  if(NOT BRUMEWICK_WEB_FONT_${id})
    message(FATAL_ERROR "${font} not found (scripts/bootstrap web installs fonts-dejavu-core)")
  endif()
  list(APPEND system_fonts ${BRUMEWICK_WEB_FONT_${id}})
  list(APPEND cut_fonts ${CMAKE_BINARY_DIR}/fonts/${font})
  list(APPEND pack "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/${font}@/assets/fonts/${font}")
endforeach()
if(cut_fonts)
  file(GLOB_RECURSE font_texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/Languages/*.json
       ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
       ${PROJECT_SOURCE_DIR}/frontends/sdl/*.cpp ${PROJECT_SOURCE_DIR}/frontends/sdl/*.h)
  add_custom_command(
    OUTPUT ${cut_fonts}
    COMMAND ${BRUMEWICK_PYTHON3} ${PROJECT_SOURCE_DIR}/frontends/web/FontSubset.py --root ${PROJECT_SOURCE_DIR}
            --out ${CMAKE_BINARY_DIR}/fonts ${system_fonts}
    DEPENDS ${PROJECT_SOURCE_DIR}/frontends/web/FontSubset.py ${PROJECT_SOURCE_DIR}/assets/config.json ${font_texts}
            ${system_fonts}
    COMMENT "Cutting the page's fonts down to the game's characters"
    VERBATIM)
  add_custom_target(brumewick_web_fonts DEPENDS ${cut_fonts})
endif()

set(pre ${PROJECT_SOURCE_DIR}/src/platform/web/BrowserData.js ${PROJECT_SOURCE_DIR}/src/platform/web/Reminders.js
        ${web}/Page.js)
set(pre_js)
foreach(f ${pre})
  list(APPEND pre_js "SHELL:--pre-js ${f}")
endforeach()
target_link_options(brumewick_web PRIVATE
  -sUSE_SDL=0 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_brumewick_state,_brumewick_data_stored,_brumewick_file_chosen,_brumewick_frame,_brumewick_run_ahead,_brumewick_forget_longest_wake,_brumewick_slice,_brumewick_slices_waiting,_brumewick_back,_brumewick_reminder_flags -lidbfs.js
  ${pre_js} ${pack})
set_property(TARGET brumewick_web APPEND PROPERTY LINK_DEPENDS ${pre} ${cut_fonts})
if(cut_fonts)
  add_dependencies(brumewick_web brumewick_web_fonts)
endif()

# The page around it: index.html with the loader, the manifest, the icons and the service worker,
# whose cache is named after a fingerprint of everything it keeps, and their compressed copies.
# Laid out again whenever the game or any of these files changes.
find_program(BRUMEWICK_RSVG rsvg-convert NO_CMAKE_FIND_ROOT_PATH)
find_program(BRUMEWICK_GZIP gzip NO_CMAKE_FIND_ROOT_PATH)
find_program(BRUMEWICK_ZOPFLI zopfli NO_CMAKE_FIND_ROOT_PATH)
find_program(BRUMEWICK_BROTLI brotli NO_CMAKE_FIND_ROOT_PATH)
if(NOT BRUMEWICK_RSVG OR NOT BRUMEWICK_GZIP)
  message(FATAL_ERROR "the page needs rsvg-convert and gzip (scripts/bootstrap web installs them)")
endif()
foreach(tool ZOPFLI BROTLI)
  if(NOT BRUMEWICK_${tool})
    message(STATUS "no ${tool} here: the page's compressed copies are larger or fewer")
    set(BRUMEWICK_${tool} "")
  endif()
endforeach()
set(shipped_icons ${PROJECT_SOURCE_DIR}/assets/icons/icon_48.png ${PROJECT_SOURCE_DIR}/assets/icons/icon_256.png
    ${PROJECT_SOURCE_DIR}/assets/images/icon.svg)
add_custom_command(
  OUTPUT ${BRUMEWICK_WEB_DIST}/version.txt
  COMMAND ${CMAKE_COMMAND} -DWEB=${web} -DASSETS=${PROJECT_SOURCE_DIR}/assets -DDIST=${BRUMEWICK_WEB_DIST}
          -DRSVG=${BRUMEWICK_RSVG} -DGZIP=${BRUMEWICK_GZIP} -DZOPFLI=${BRUMEWICK_ZOPFLI} -DBROTLI=${BRUMEWICK_BROTLI} -P ${web}/Dist.cmake
  DEPENDS brumewick_web ${web}/Dist.cmake ${web}/index.html ${web}/Loader.js ${web}/manifest.webmanifest ${web}/sw.js.in
          ${shipped_icons}
  VERBATIM)
add_custom_target(brumewick_web_dist ALL DEPENDS ${BRUMEWICK_WEB_DIST}/version.txt)
