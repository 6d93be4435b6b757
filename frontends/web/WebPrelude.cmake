# What every target of the web build needs, set before the layers are made.

# The game's C++ exceptions are caught where the game says, so catching must stay on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Debian's emscripten pairs clang 14 with a standard library that has coroutines only under
# <experimental/coroutine>; compat/ gives the game its <coroutine>.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/frontends/web/compat)

# The header-only JSON library is taken from the host through a folder holding it alone, so that
# the WebAssembly compiler sees no other host header.
find_path(BRUMEWICK_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/host-json)
if(NOT EXISTS ${CMAKE_BINARY_DIR}/host-json/nlohmann)
  file(CREATE_LINK ${BRUMEWICK_JSON_INCLUDE}/nlohmann ${CMAKE_BINARY_DIR}/host-json/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${CMAKE_BINARY_DIR}/host-json)
