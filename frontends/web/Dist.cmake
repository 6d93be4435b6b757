# Lays out the page's folder after the link: index.html with the loader in it, the manifest, the
# icons and sw.js with this build's version and file list, then a gzip and a brotli copy beside
# every file that compresses. Run with -DWEB=frontends/web -DASSETS=assets -DDIST=the folder
# -DRSVG=rsvg-convert -DGZIP=gzip -DZOPFLI=zopfli -DBROTLI=brotli (ZOPFLI empty: gzip -9 makes
# the gzip copies; BROTLI empty: no brotli copies).
cmake_policy(VERSION 3.20)  # "@NAME@" in a quoted argument is plain text
file(MAKE_DIRECTORY ${DIST}/icons)
configure_file(${WEB}/manifest.webmanifest ${DIST}/manifest.webmanifest COPYONLY)

# The game's icon: the assets' own pictures as they are, and the sizes an installed app asks for
# drawn from the same SVG: 192 and 512 px, and a maskable 512 px one whose picture keeps inside
# the safe circle (80 % of the side) on the page's ground, so a launcher's mask cuts only ground.
foreach(pair "icons/icon_48.png;icon-48.png" "icons/icon_256.png;icon-256.png" "images/icon.svg;icon.svg")
  list(GET pair 0 shipped)
  list(GET pair 1 name)
  if(NOT EXISTS ${ASSETS}/${shipped})
    message(FATAL_ERROR "the game's icon ${ASSETS}/${shipped} is missing")
  endif()
  configure_file(${ASSETS}/${shipped} ${DIST}/icons/${name} COPYONLY)
endforeach()
set(maskable_ground "#12161e")  # the manifest's background_color
foreach(icon "icon-192.png;192;192;0" "icon-512.png;512;512;0" "icon-maskable-512.png;512;340;86")
  list(GET icon 0 name)
  list(GET icon 1 page)
  list(GET icon 2 size)
  list(GET icon 3 margin)
  set(place)
  if(NOT margin EQUAL 0)
    set(place --page-width ${page} --page-height ${page} --left ${margin} --top ${margin} -b ${maskable_ground})
  endif()
  execute_process(COMMAND ${RSVG} -w ${size} -h ${size} ${place} -o ${DIST}/icons/${name} ${ASSETS}/images/icon.svg
                  RESULT_VARIABLE drawn ERROR_VARIABLE why)
  if(NOT drawn EQUAL 0)
    message(FATAL_ERROR "${RSVG} could not draw ${name}: ${why}")
  endif()
endforeach()

# The version: a fingerprint of every file the worker keeps and of the loader. The page asks for
# the three large files with it (name?v=VERSION), so a server may keep those for good.
set(icons icons/icon.svg icons/icon-48.png icons/icon-192.png icons/icon-256.png icons/icon-512.png
          icons/icon-maskable-512.png)
set(large brumewick.js brumewick.wasm brumewick.data)
set(fingerprint "")
foreach(f ${WEB}/index.html ${WEB}/Loader.js ${DIST}/manifest.webmanifest)
  file(SHA256 ${f} h)
  string(APPEND fingerprint "${f}:${h}\n")
endforeach()
foreach(f ${large} ${icons})
  file(SHA256 ${DIST}/${f} h)
  string(APPEND fingerprint "${f}:${h}\n")
endforeach()
string(SHA256 version "${fingerprint}")
string(SUBSTRING ${version} 0 16 VERSION)

# The loader goes into index.html (one request fewer before the downloads start), with the
# version and each large file's size, against which it counts what has arrived.
set(SIZES "")
foreach(f ${large})
  file(SIZE ${DIST}/${f} n)
  string(APPEND SIZES "\"${f}\": ${n}, ")
endforeach()
string(REGEX REPLACE ", $" "" SIZES "${SIZES}")
file(READ ${WEB}/Loader.js loader)
string(REPLACE "@VERSION@" "${VERSION}" loader "${loader}")
string(REPLACE "@SIZES@" "${SIZES}" loader "${loader}")
file(READ ${WEB}/index.html page)
set(marker "<script src=\"Loader.js\"></script>")
string(FIND "${page}" "${marker}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${WEB}/index.html has no ${marker} for the loader")
endif()
string(REPLACE "${marker}" "<script>\n${loader}</script>" page "${page}")
file(WRITE ${DIST}/index.html "${page}")

# The worker keeps what a start needs (the page once, as "./", which it answers every navigation
# with) and the pictures the page and the reminders show; the large icons are for an install,
# whose browser keeps its own copy.
set(FILES "\"./\", \"manifest.webmanifest\"")
foreach(f ${large})
  string(APPEND FILES ", \"${f}?v=${VERSION}\"")
endforeach()
foreach(f icons/icon-48.png icons/icon-192.png icons/icon-256.png)
  string(APPEND FILES ", \"${f}\"")
endforeach()
configure_file(${WEB}/sw.js.in ${DIST}/sw.js @ONLY)
file(WRITE ${DIST}/version.txt "${VERSION}\n")

# Precompressed copies for the server to send as they are (serve.mjs, nginx's gzip_static and
# brotli_static), each only where it is smaller than the file; the copies of an earlier build go
# first, so none is left older than its file.
file(GLOB_RECURSE stale ${DIST}/*.gz ${DIST}/*.br)
if(stale)
  file(REMOVE ${stale})
endif()
foreach(f index.html sw.js manifest.webmanifest ${large} icons/icon.svg)
  file(SIZE ${DIST}/${f} raw)
  if(ZOPFLI)  # the same format, some 5 % smaller, a few seconds for the WebAssembly
    set(gzip ${ZOPFLI} --i5 -c)
  else()
    set(gzip ${GZIP} -9 -n -c)
  endif()
  execute_process(COMMAND ${gzip} ${DIST}/${f} OUTPUT_FILE ${DIST}/${f}.gz RESULT_VARIABLE done)
  if(NOT done EQUAL 0)
    message(FATAL_ERROR "${gzip} could not compress ${f}")
  endif()
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} -q 11 -f -n -o ${DIST}/${f}.br ${DIST}/${f} RESULT_VARIABLE done)
    if(NOT done EQUAL 0)
      message(FATAL_ERROR "${BROTLI} could not compress ${f}")
    endif()
  endif()
  foreach(copy ${DIST}/${f}.gz ${DIST}/${f}.br)
    if(EXISTS ${copy})
      file(SIZE ${copy} n)
      if(n GREATER_EQUAL raw)
        file(REMOVE ${copy})
      endif()
    endif()
  endforeach()
endforeach()
