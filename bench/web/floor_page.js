// The browser's edge of the floor page: its canvas, its button, and one wait, as the games' library does it.
// Plain ES5 throughout: the toolchain's minifier breaks newer syntax in library code.

var LibraryFloor = {
  $FLOOR__deps: ['$Asyncify'],
  $FLOOR: {
    window: null,
    canvas: null,
    button: null,

    start: function() {
      FLOOR.window = document.getElementById('floor-window');
      FLOOR.canvas = document.getElementById('floor-canvas');
      FLOOR.button = document.getElementById('floor-button');
      FLOOR.button.addEventListener('click', function() { _floor_click(); });
    }
  },

  // Suspends main until the page's fonts are ready.
  floor_wait_fonts__deps: ['$FLOOR'],
  floor_wait_fonts: function() {
    return Asyncify.handleAsync(function() {
      if (!FLOOR.window) FLOOR.start();
      return document.fonts.ready.then(function() { return 0; });
    });
  },

  floor_paint__deps: ['$FLOOR'],
  floor_paint: function(rgb, text) {
    var canvas = FLOOR.canvas;
    var ratio = window.devicePixelRatio || 1;
    var width = 320;
    var height = 200;
    var across = Math.round(width * ratio);
    var down = Math.round(height * ratio);
    if (canvas.width !== across || canvas.height !== down) {
      canvas.width = across;
      canvas.height = down;
    }
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    var g = canvas.getContext('2d');
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    g.clearRect(0, 0, width, height);
    g.fillStyle = '#' + ('00000' + rgb.toString(16)).slice(-6);
    g.fillRect(0, 0, width, height);
    g.fillStyle = '#000000';
    g.font = '16px sans-serif';
    g.fillText(UTF8ToString(text), 12, 28);
  },

  floor_caption__deps: ['$FLOOR'],
  floor_caption: function(text) {
    FLOOR.button.textContent = UTF8ToString(text);
  },

  floor_show__deps: ['$FLOOR'],
  floor_show: function() {
    FLOOR.window.hidden = false;
  }
};

mergeInto(LibraryManager.library, LibraryFloor);
