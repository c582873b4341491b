# zlib, libpng and libjpeg-turbo's TurboJPEG library compiled from the Debian source packages
# that scripts/web-sources unpacked into DEPS, in place of the system's libraries: the browser
# build's picture decoders, and the fuzz build's, compiled with the fuzz targets' instrumentation
# so that the fuzzer sees its way through them. Sets GW_PICTURES to the libraries to link.
#
#   gw_decoders(DEPS BUILD [COMPILE_OPTION...])    BUILD names the build in libjpeg-turbo's version

# libjpeg-turbo's generated headers as its CMake writes them, with the libjpeg 6.2 interface
# Debian builds.
function(gw_jpeg_config jpeg out build)
  set(CMAKE_PROJECT_NAME libjpeg-turbo)
  file(STRINGS "${jpeg}/CMakeLists.txt" version_line REGEX "^set\\(VERSION ")
  string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" VERSION "${version_line}")
  string(REPLACE "." ";" parts "${VERSION}")
  list(GET parts 0 major)
  list(GET parts 1 minor)
  list(GET parts 2 patch)
  math(EXPR LIBJPEG_TURBO_VERSION_NUMBER "${major} * 1000000 + ${minor} * 1000 + ${patch}")
  set(JPEG_LIB_VERSION 62)
  set(C_ARITH_CODING_SUPPORTED 1)
  set(D_ARITH_CODING_SUPPORTED 1)
  set(MEM_SRCDST_SUPPORTED 1)
  set(BITS_IN_JSAMPLE 8)
  set(BUILD ${build})
  set(INLINE "__inline__ __attribute__((always_inline))")
  set(THREAD_LOCAL "__thread")
  set(SIZE_T ${CMAKE_SIZEOF_VOID_P})
  set(HAVE_BUILTIN_CTZL 1)
  set(COPYRIGHT_YEAR "1991-2023")
  foreach(h jconfig jconfigint jversion)
    configure_file("${jpeg}/${h}.h.in" "${out}/${h}.h")
  endforeach()
endfunction()

function(gw_decoders deps build)
  # zlib, for libpng.
  set(zlib "${deps}/zlib")
  file(GLOB ZLIB_SOURCES "${zlib}/*.c")
  add_library(zlib_src STATIC ${ZLIB_SOURCES})
  target_include_directories(zlib_src SYSTEM PUBLIC "${zlib}")

  # libpng with its own prebuilt default configuration.
  set(png "${deps}/libpng")
  set(png_config "${CMAKE_BINARY_DIR}/libpng-config")
  configure_file("${png}/scripts/pnglibconf.h.prebuilt" "${png_config}/pnglibconf.h" COPYONLY)
  set(PNG_SOURCES)
  foreach(f png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio
            pngwrite pngwtran pngwutil)
    list(APPEND PNG_SOURCES "${png}/${f}.c")
  endforeach()
  add_library(png_src STATIC ${PNG_SOURCES})
  target_include_directories(png_src SYSTEM PUBLIC "${png}" "${png_config}")
  target_link_libraries(png_src PUBLIC zlib_src)

  # TurboJPEG as libjpeg-turbo's CMake builds it, without SIMD (there is none for WebAssembly,
  # and the fuzzer sees into C code only).
  set(jpeg "${deps}/libjpeg-turbo")
  set(jpeg_config "${CMAKE_BINARY_DIR}/libjpeg-turbo-config")
  gw_jpeg_config("${jpeg}" "${jpeg_config}" ${build})
  set(JPEG_SOURCES)
  foreach(f jcapimin jcapistd jccoefct jccolor jcdctmgr jchuff jcicc jcinit jcmainct jcmarker jcmaster jcomapi
            jcparam jcphuff jcprepct jcsample jctrans jdapimin jdapistd jdatadst jdatasrc jdcoefct jdcolor
            jddctmgr jdhuff jdicc jdinput jdmainct jdmarker jdmaster jdmerge jdphuff jdpostct jdsample jdtrans
            jerror jfdctflt jfdctfst jfdctint jidctflt jidctfst jidctint jidctred jquant1 jquant2 jutils jmemmgr
            jmemnobs jaricom jcarith jdarith jsimd_none turbojpeg transupp jdatadst-tj jdatasrc-tj rdbmp rdppm
            wrbmp wrppm)
    list(APPEND JPEG_SOURCES "${jpeg}/${f}.c")
  endforeach()
  add_library(turbojpeg_src STATIC ${JPEG_SOURCES})
  target_include_directories(turbojpeg_src SYSTEM PUBLIC "${jpeg}" "${jpeg_config}")
  target_compile_definitions(turbojpeg_src PRIVATE BMP_SUPPORTED PPM_SUPPORTED)

  foreach(lib zlib_src png_src turbojpeg_src)
    target_compile_options(${lib} PRIVATE -w ${ARGN})  # -w: not our code
  endforeach()
  set(GW_PICTURES png_src turbojpeg_src PARENT_SCOPE)
endfunction()
