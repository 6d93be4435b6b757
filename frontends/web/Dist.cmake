# Lays out the page's folder after the link: index.html, the manifest, the icons (the game's own
# from the assets when they are there, else the page's stand-ins) and sw.js with this build's
# version and file list. Run with -DWEB=frontends/web -DASSETS=assets -DDIST=the folder.
file(MAKE_DIRECTORY ${DIST}/icons)
configure_file(${WEB}/index.html ${DIST}/index.html COPYONLY)
configure_file(${WEB}/manifest.webmanifest ${DIST}/manifest.webmanifest COPYONLY)

foreach(pair "images/icon.svg;icon.svg" "icons/icon-256.png;icon-256.png" "icons/icon-48.png;icon-48.png")
  list(GET pair 0 shipped)
  list(GET pair 1 name)
  if(EXISTS ${ASSETS}/${shipped})
    configure_file(${ASSETS}/${shipped} ${DIST}/icons/${name} COPYONLY)
  else()
    configure_file(${WEB}/icons/${name} ${DIST}/icons/${name} COPYONLY)
  endif()
endforeach()

set(files index.html brumewick.js brumewick.wasm brumewick.data manifest.webmanifest
          icons/icon.svg icons/icon-256.png icons/icon-48.png)
set(fingerprint "")
foreach(f ${files})
  file(SHA256 ${DIST}/${f} h)
  string(APPEND fingerprint "${f}:${h}\n")
endforeach()
string(SHA256 version "${fingerprint}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILES "\"./\"")
foreach(f ${files})
  string(APPEND FILES ", \"${f}\"")
endforeach()
configure_file(${WEB}/sw.js.in ${DIST}/sw.js @ONLY)
file(WRITE ${DIST}/version.txt "${VERSION}\n")
