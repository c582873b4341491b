# The browser build (Emscripten): SDL2, Bullet and the picture decoders (zlib, libpng,
# libjpeg-turbo) compiled from the Debian source packages that scripts/web-sources unpacked into
# GW_WEB_DEPS, in place of the desktop's system libraries, and the page's link options.
# Emscripten's ports are not used: they download their sources.
set(GW_WEB_DEPS "${CMAKE_BINARY_DIR}/deps" CACHE PATH "Folder with the unpacked library sources")
foreach(lib sdl2 bullet zlib libpng libjpeg-turbo)
  if(NOT EXISTS "${GW_WEB_DEPS}/${lib}")
    message(FATAL_ERROR "No ${lib} sources in ${GW_WEB_DEPS}: run scripts/web-build")
  endif()
endforeach()

# SDL2 with its own configuration for Emscripten (include/SDL_config_emscripten.h): the common
# core, the Emscripten back ends and the dummy ones the core falls back on.
set(sdl "${GW_WEB_DEPS}/sdl2/src")
set(SDL2_DIRS . atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file
    filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten joystick/virtual
    libm loadso/dlopen locale locale/emscripten main/dummy misc misc/emscripten power
    power/emscripten render render/opengles2 render/software sensor sensor/dummy stdlib thread
    thread/generic timer timer/unix video video/dummy video/emscripten video/yuv2rgb)
set(SDL2_SOURCES)
foreach(d ${SDL2_DIRS})
  file(GLOB found "${sdl}/${d}/*.c")
  list(APPEND SDL2_SOURCES ${found})
endforeach()
add_library(sdl2_web STATIC ${SDL2_SOURCES})
target_include_directories(sdl2_web SYSTEM PUBLIC "${GW_WEB_DEPS}/sdl2/include")
target_compile_options(sdl2_web PRIVATE -w)  # not our code
# The page's JavaScript that SDL's Emscripten code calls, as Emscripten's own SDL2 port adds it.
target_link_options(sdl2_web INTERFACE "--js-library=${CMAKE_SOURCE_DIR}/cmake/web-sdl2.js"
                    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=gw_sdl2_helpers)
add_library(SDL2::SDL2 ALIAS sdl2_web)

# Bullet's own one-file-per-library sources, single precision as Debian's libbullet-dev.
set(bullet "${GW_WEB_DEPS}/bullet/src")
add_library(bullet_web STATIC "${bullet}/btLinearMathAll.cpp" "${bullet}/btBulletCollisionAll.cpp"
                              "${bullet}/btBulletDynamicsAll.cpp")
target_include_directories(bullet_web SYSTEM PUBLIC "${bullet}")
target_compile_options(bullet_web PRIVATE -w)
set(BULLET_INCLUDE_DIRS "${bullet}")
set(BULLET_LIBRARIES bullet_web)

# The picture decoders, from the same folder.
include(cmake/decoders.cmake)
gw_decoders("${GW_WEB_DEPS}" web)

# Header-only libraries from the machine, without the rest of /usr/include.
set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${host_headers}")
file(CREATE_LINK /usr/include/nlohmann "${host_headers}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${host_headers}")

# What the C++20 code needs of the standard library and Emscripten's libc++ 13 lacks.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web-include")
add_compile_options(-Wno-deprecated-experimental-coroutine)

# WebGL 2 is GL ES 3.0.
add_library(gles_web INTERFACE)
target_link_options(gles_web INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
set(GW_GLES gles_web)

# The font (GW_FONT_PATH on this machine), cut down to what the game can show (cmake/web-font.py),
# goes into the page's preloaded data at /fonts/.
get_filename_component(font_name "${GW_FONT_PATH}" NAME)
set(GW_FONT_FILE "${CMAKE_BINARY_DIR}/fonts/${font_name}")
file(GLOB_RECURSE font_texts CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h")
add_custom_command(OUTPUT "${GW_FONT_FILE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/fonts"
  COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/cmake/web-font.py" "${GW_FONT_PATH}" "${GW_FONT_FILE}" ${font_texts}
  DEPENDS "${CMAKE_SOURCE_DIR}/cmake/web-font.py" "${GW_FONT_PATH}" ${font_texts}
  COMMENT "Cutting the font down to the game's scripts" VERBATIM)
add_custom_target(web_font DEPENDS "${GW_FONT_FILE}")
set(GW_FONT_PATH "/fonts/${font_name}")

# The web app's icons, painted by the game's own icon code in a small program built for this
# machine (not for the browser) with the machine's compiler.
set(GW_HOST_CXX "/usr/bin/c++" CACHE STRING "The compiler for programs that run at build time")
set(icons "${CMAKE_BINARY_DIR}/icons")
set(icon_sources "${CMAKE_SOURCE_DIR}/cmake/web-icons.cpp" "${CMAKE_SOURCE_DIR}/src/scenes/prefabs/app_icon.cpp")
add_custom_command(OUTPUT "${icons}/icon-192.png" "${icons}/icon-512.png" "${icons}/icon-maskable-512.png"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${icons}"
  COMMAND ${GW_HOST_CXX} -std=c++20 -O2 "-I${CMAKE_SOURCE_DIR}" -isystem /usr/include/stb ${icon_sources}
          -o "${icons}/web-icons"
  COMMAND "${icons}/web-icons" "${icons}"
  DEPENDS ${icon_sources} "${CMAKE_SOURCE_DIR}/src/scenes/prefabs/app_icon.h"
          "${CMAKE_SOURCE_DIR}/src/scenes/prefabs/ui_kit.h" "${CMAKE_SOURCE_DIR}/engine/render/color.h"
  COMMENT "Painting the web app's icons" VERBATIM)

# Files the browser has no use for (libcurl, child processes) and the desktop entry point.
set(GW_DESKTOP_ONLY src/main.cpp src/platform/curl_common.cpp src/platform/curl_http.cpp
    src/platform/smtp_mailer.cpp src/platform/url_opener.cpp engine/app/window_app.cpp)

# The page: groundworks.html with its .js, .wasm and .data beside it.
function(gw_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web -sMINIFY_HTML=0 -lidbfs.js
    "--pre-js=${CMAKE_SOURCE_DIR}/src/platform/web/storage_pre.js"
    "--js-library=${CMAKE_SOURCE_DIR}/src/platform/web/platform_web.js"
    "--shell-file=${CMAKE_SOURCE_DIR}/src/platform/web/shell.html"
    "--preload-file=${GW_FONT_FILE}@${GW_FONT_PATH}")
  set(GW_WEB_SETTINGS "" CACHE FILEPATH "A settings file (KEY=VALUE lines) built into the page")
  if(GW_WEB_SETTINGS)
    target_link_options(${target} PRIVATE "--preload-file=${GW_WEB_SETTINGS}@/settings.txt")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${GW_WEB_SETTINGS}")
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${CMAKE_SOURCE_DIR}/src/platform/web/platform_web.js" "${CMAKE_SOURCE_DIR}/src/platform/web/shell.html"
    "${CMAKE_SOURCE_DIR}/src/platform/web/storage_pre.js" "${CMAKE_SOURCE_DIR}/cmake/web-sdl2.js" "${GW_FONT_FILE}")
  add_dependencies(${target} web_font)

  # The published site (cmake/web-site.py): BUILD/site, what scripts/web-serve serves.
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/site/index.html"
    COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/cmake/web-site.py" "${CMAKE_BINARY_DIR}" "${icons}"
            "${CMAKE_SOURCE_DIR}/src/version.h"
    DEPENDS ${target} "${CMAKE_SOURCE_DIR}/cmake/web-site.py" "${CMAKE_SOURCE_DIR}/src/platform/web/service_worker.js"
            "${CMAKE_SOURCE_DIR}/src/version.h" "${icons}/icon-192.png" "${icons}/icon-512.png"
            "${icons}/icon-maskable-512.png"
    COMMENT "Making the site: hashed names, manifest, icons, service worker, compressed copies" VERBATIM)
  add_custom_target(site ALL DEPENDS "${CMAKE_BINARY_DIR}/site/index.html")
endfunction()
