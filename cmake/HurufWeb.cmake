# The browser build, configured by scripts/web with Emscripten's toolchain: the targets the engine and the
# game link against, made from the libraries scripts/web-libs built from Debian's source packages, and the
# page's link (huruf_web_page). The desktop build never reads this file.

set(HURUF_WEB_PREFIX "" CACHE PATH "Install prefix of the browser's libraries (printed by scripts/web-libs)")
if(NOT EXISTS "${HURUF_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "The browser build is configured by scripts/web, which builds its libraries first")
endif()

# What the libc++ of Debian's Emscripten (13) lacks of C++20 and the game uses (cmake/web-compat/).
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web-compat)

# Clang's own warnings that GCC (the desktop's compiler) does not give: braces around a scalar in the
# game's aggregate initialisers, and the coroutine library found under std::experimental (above).
add_compile_options(-Wno-braced-scalar-init -Wno-deprecated-experimental-coroutine)

# JSON errors are reported through exceptions, as on the desktop: WebAssembly's own (every browser that
# runs the page has them), not Emscripten's emulation, which sends each call that may throw out through
# JavaScript and slowed the start-up code down.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

function(huruf_web_library name)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(includes)
  foreach(dir IN LISTS arg_INCLUDES)
    list(APPEND includes ${HURUF_WEB_PREFIX}/include/${dir})
  endforeach()
  set(libs)
  foreach(lib IN LISTS arg_LIBS)
    if(lib MATCHES "::")
      list(APPEND libs ${lib})
    else()
      list(APPEND libs ${HURUF_WEB_PREFIX}/lib/lib${lib}.a)
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                           INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

huruf_web_library(PkgConfig::SDL2 INCLUDES SDL2 . LIBS SDL2)
huruf_web_library(PkgConfig::SDL2_IMAGE INCLUDES SDL2 LIBS SDL2_image webpdemux webp PkgConfig::SDL2)
huruf_web_library(PkgConfig::WEBP INCLUDES . LIBS webp)
huruf_web_library(PkgConfig::SDL2_TTF INCLUDES SDL2 LIBS SDL2_ttf harfbuzz freetype PkgConfig::SDL2)
huruf_web_library(PkgConfig::FRIBIDI INCLUDES fribidi LIBS fribidi)
huruf_web_library(SQLite::SQLite3 INCLUDES . LIBS sqlite3)
# The page has no libcurl: the browser's fetch does its work (engine/net/web/WebClient.cpp).
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)

# nlohmann-json is headers only: Debian's, seen through a folder of its own so that no other header of the
# build machine's /usr/include can reach the browser's compile.
set(json_include ${CMAKE_BINARY_DIR}/web-json/include)
file(MAKE_DIRECTORY ${json_include})
file(CREATE_LINK /usr/include/nlohmann ${json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${json_include})

# The page's program: huruf.js and huruf.wasm. The assets are not linked in: the page downloads their two
# packages beside the program and mounts them under /assets (scripts/web_page.py packs them). The
# browser's side of the engine is in JavaScript libraries beside its C++ (engine/**/web/*.js).
function(huruf_web_page target)
  file(WRITE ${CMAKE_BINARY_DIR}/web-sdl-js-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  file(GLOB js_libraries CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/*/web/*.js)
  set(options
      -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=0 -sENVIRONMENT=web -sTOTAL_STACK=1MB
      -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -lidbfs.js -sINVOKE_RUN=1
      "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
      # SDL's browser audio and timers call these from its own JavaScript, which does not declare them
      # (a file, so that no shell sees the dollar signs).
      "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-sdl-js-functions.json"
      # The page mounts the asset packages itself, while the program waits for them (a run dependency).
      -sFORCE_FILESYSTEM=1
      "-sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8,addRunDependency,removeRunDependency")
  foreach(js IN LISTS js_libraries)
    list(APPEND options "--js-library=${js}")
  endforeach()
  target_link_options(${target} PRIVATE ${options})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${js_libraries})
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()
