// The page's side of the programs' web platform: files handed to the browser as downloads,
// the recording button's label kept in step with the recording, the sliders as drawn, the
// page's own title, the canvas' pixels, the events that start the frames after a rest, and
// the browser's languages.
// SPDX-License-Identifier: Zlib
mergeInto(LibraryManager.library, {
  OndaluxOfferDownload: function (name, data, size) {
    var bytes = HEAPU8.slice(data, data + size);
    var file = UTF8ToString(name);
    var type = /\.png$/.test(file) ? 'image/png' : 'image/gif';
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: type}));
    link.download = file;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  },
  OndaluxRecordingChanged: function (active) {
    if (Module.onRecordingChange) Module.onRecordingChange(active !== 0);
  },
  OndaluxSlidersShown: function (held, lambda, d, winkel) {
    if (Module.onSlidersShown) Module.onSlidersShown(held, [lambda, d, winkel]);
  },
  // emscripten's GLFW gives the page the window's title when the window opens.
  OndaluxKeepPageTitle: function () {
    if (Module.pageTitle) document.title = Module.pageTitle;
  },
  // The canvas' backing store, resized as the browser's own resize does it: GLFW and raylib
  // follow. (GLFW's window resize would ask for full screen at the screen's size.)
  OndaluxSizeCanvas__deps: ['$Browser'],
  OndaluxSizeCanvas: function (width, height) {
    Browser.setCanvasSize(width, height);
  },
  // What may change the frame while the frames rest: the mouse, a finger, a key, the focus,
  // the canvas' size on the page and the screen's pixel ratio.
  OndaluxWakeOnEvents: function () {
    var wake = function () { Module._OndaluxWake(); };
    ['mousemove', 'mousedown', 'mouseup', 'mouseover', 'mouseout', 'wheel', 'pointerdown', 'pointermove',
     'pointerup', 'pointercancel', 'touchstart', 'touchmove', 'touchend', 'touchcancel', 'keydown', 'keyup',
     'focusin', 'focusout', 'blur', 'focus', 'resize'].forEach(function (type) {
      window.addEventListener(type, wake, {capture: true, passive: true});
    });
    document.addEventListener('visibilitychange', wake);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', wake);
    if (window.ResizeObserver) new ResizeObserver(wake).observe(Module.canvas);
    var watchRatio = function () {
      if (!window.matchMedia) return;
      var ratio = window.matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
      var changed = function () { ratio.removeEventListener('change', changed); wake(); watchRatio(); };
      ratio.addEventListener('change', changed);
    };
    watchRatio();
  },
  // The browser's languages, most wanted first, separated by ':' (for the program's texts).
  OndaluxBrowserLanguages: function (list, size) {
    var languages = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    stringToUTF8(languages.join(':'), list, size);
  },
});
