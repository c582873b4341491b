// The helpers SDL2's Emscripten code calls from its inline JavaScript (sound that starts on the
// first gesture, callbacks into C). Emscripten's own SDL2 port adds them to every link; a
// build of SDL2 from source has to ask for them: the link includes gw_sdl2_helpers, and so its
// dependencies.
mergeInto(LibraryManager.library, {
  gw_sdl2_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  gw_sdl2_helpers: function() {},

  // In place of Emscripten's own, which resumes on the first touchstart only: Chrome does not
  // count a finger coming down as a gesture, only its lift (touchend, pointerup), so on a
  // touch-only phone that context stayed suspended. Every gesture tries again until it runs.
  $autoResumeAudioContext: function(ctx) {
    var events = ['pointerup', 'touchend', 'keydown', 'click', 'mousedown'];
    function stop() {
      events.forEach(function(e) { document.removeEventListener(e, tryResume, true); });
    }
    function tryResume() {
      if (ctx.state === 'running' || ctx.state === 'closed') return stop();
      ctx.resume().then(function() { if (ctx.state === 'running') stop(); }, function() {});
    }
    events.forEach(function(e) { document.addEventListener(e, tryResume, true); });
  },
});
