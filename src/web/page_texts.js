// The pages' own texts in the browser's language: the first of the browser's languages that
// is English or has a catalogue (made from po/*.po when the pages are built, in
// OndaluxCatalogues) decides, as it decides for the program's texts. Each element named here
// gets its text, or an attribute, in that language; the page's English stays where it is
// English. Run where the elements exist, before the page's other scripts, which take their
// texts from OndaluxTexts.
// SPDX-License-Identifier: Zlib
var OndaluxTexts = (function () {
  var catalogues = typeof OndaluxCatalogues === 'object' ? OndaluxCatalogues : {};
  // "de-DE", "de_de", "de": the language and region as po/LINGUAS names them ("de_DE").
  var normal = function (name) {
    var parts = String(name).split(/[-_.@]/);
    return parts[0].toLowerCase() + (parts[1] ? '_' + parts[1].toUpperCase() : '');
  };
  var names = {};
  Object.keys(catalogues).forEach(function (name) { names[normal(name)] = name; });
  var wanted = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || 'en'];
  var language = 'en';
  for (var i = 0; i < wanted.length; i++) {
    var full = normal(wanted[i]), alone = full.split('_')[0];
    if (alone === 'en') break;
    var found = names[full] || names[alone];
    if (found) {
      language = found;
      break;
    }
  }
  var chosen = catalogues[language] || {};
  function Translated(english) { return chosen[english] || english; }

  // The document's language, and its title (the pages' titles, cmake/web.cmake).
  var code = language.replace('_', '-');
  document.documentElement.lang = code;
  var titles = {'Ondalux': Translated('Ondalux'), 'Ondalux (fixed window)': Translated('Ondalux (fixed window)')};
  document.title = titles[document.title] || document.title;

  var texts = {
    'page-heading': Translated('{title}: the double-slit experiment').replace('{title}', document.title),
    'save': Translated('Save picture'),
    'record': RecordLabel(false),
    'show-licences': Translated('Licences'),
    'keys-help': Translated('Keys on the picture: Tab chooses a slider, arrows move it by 1, Page Up/Down by a ' +
                            'tenth, Home/End to its ends.'),
    'turn-hint': Translated('Turn the device sideways: the picture is wider than it is tall.'),
    'no-webgl': Translated('This picture needs WebGL 2, which this browser does not offer or has switched off: ' +
                           'try a current Firefox, Chrome, Edge or Safari, or turn on hardware acceleration in ' +
                           "the browser's settings."),
    'hide-licences': Translated('Close'),
    'licences-title': Translated('The licences of Ondalux and of the software compiled into this page.'),
    // TRANSLATORS: without JavaScript. The page then shows this sentence in every language at once.
    'no-script-sentence': Translated('This picture is drawn by a program that runs as JavaScript, which this ' +
                                     'browser does not run or has switched off for this page: turn JavaScript on ' +
                                     'to see it. The licences are there without it.'),
    // index.html
    'index-about': Translated('The double-slit experiment: a plane wave falls on a wall with two slits, circular ' +
                              'waves spread from the slits, and red dots mark where crests of both waves meet. ' +
                              'Three sliders change the wavelength, the distance between the slits and the angle ' +
                              'of incidence.'),
    'index-resizable': Translated(': the picture fills the browser window and follows its size.'),
    'index-fixed': Translated(': the picture at a fixed 1728 \u00d7 972, shown smaller where the browser window ' +
                              'is smaller.'),
    'index-licences': Translated('Both pages hold the licences of Ondalux and of the software compiled into them:'),
    'index-licences-link': Translated('Licences'),
  };
  var attributes = [
    ['canvas', 'aria-roledescription', Translated('picture')],
    ['canvas', 'aria-label', Translated('The double-slit experiment, with three sliders')],
    ['slider-lambda', 'aria-label', Translated('Lambda (wavelength, pixels)')],
    ['slider-d', 'aria-label', Translated('D (slit distance, pixels)')],
    ['slider-winkel', 'aria-label', Translated('Winkel (angle of incidence, degrees)')],
  ];
  // A slider's value as the page's language writes it ("12.5 pixels", "12,5 Pixel").
  var units = [Translated('pixels'), Translated('pixels'), Translated('degrees')];
  function SliderValueText(slider, value) {
    return value.toLocaleString(code, {maximumFractionDigits: 2}) + ' ' + units[slider];
  }
  ['slider-lambda', 'slider-d', 'slider-winkel'].forEach(function (id, i) {
    var element = document.getElementById(id);
    if (element) attributes.push([id, 'aria-valuetext', SliderValueText(i, +element.getAttribute('aria-valuenow'))]);
  });

  Object.keys(texts).forEach(function (id) {
    var element = document.getElementById(id);
    if (element) element.textContent = texts[id];
  });
  attributes.forEach(function (a) {
    var element = document.getElementById(a[0]);
    if (element) element.setAttribute(a[1], a[2]);
  });
  // The recording button's label while a recording runs, and while none does.
  function RecordLabel(active) { return active ? Translated('Stop') : Translated('Record GIF'); }
  return {language: language, Translated: Translated, SliderValueText: SliderValueText, RecordLabel: RecordLabel};
})();
