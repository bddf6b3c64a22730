// Emscripten library functions that SDL's browser audio calls from its inline JavaScript;
// emscripten links only what is named, and a name with "$" does not survive the build's shell.
mergeInto(LibraryManager.library, {
  lumidoll_sdl_audio_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  lumidoll_sdl_audio_deps: function () {},
});
