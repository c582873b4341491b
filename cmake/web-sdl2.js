// The helpers SDL2's Emscripten code calls from its inline JavaScript (sound that starts on the
// first click or key, callbacks into C). Emscripten's own SDL2 port adds them to every link; a
// build of SDL2 from source has to ask for them: the link includes gw_sdl2_helpers, and so its
// dependencies.
mergeInto(LibraryManager.library, {
  gw_sdl2_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  gw_sdl2_helpers: function() {},
});
