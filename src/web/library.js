// The page's side of the programs' web platform: files handed to the browser as downloads,
// the recording button's label kept in step with the recording, the sliders as drawn, and
// the page's own title.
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
});
