// The floor of the web rows in scripts/bench: a page whose window is one canvas and one button. main
// waits for the page's fonts, paints the canvas, captions the button and shows the window; a click
// on the button changes its caption and paints the canvas again.
#include <emscripten/emscripten.h>

// In bench/web/floor_page.js.
extern "C" {
void floor_wait_fonts();
void floor_paint(int rgb, const char* text);
void floor_caption(const char* text);
void floor_show();
}

namespace {

int clicks = 0;

const char* letter() { return clicks % 2 ? "B" : "A"; }

void paint() { floor_paint(clicks % 2 ? 0xc0c0c0 : 0xece9d8, letter()); }

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void floor_click() {
    ++clicks;
    floor_caption(letter());
    paint();
}

int main() {
    floor_wait_fonts();
    paint();
    floor_caption(letter());
    floor_show();
    return 0;
}
