// The calls the C++ presenter makes to the browser, each defined in browser.js.
#pragma once

#include <cstddef>

// Texts are UTF-8 and colours 0xRRGGBB; places and sizes are CSS pixels of the designed window.
extern "C" {

void gx_window(const char* caption, int width, int height, int back);
void gx_window_show();
void gx_ended();

// kind: 0 button, 1 label, 2 frame, 3 picture box, 4 line; parent 0 is the window.
void gx_element_create(int id, int kind, int parent, const char* name);
void gx_element_place(int id, int left, int top, int width, int height, int layer);
void gx_element_state(int id, int visible, int enabled, int focusable);
void gx_element_text(int id, const char* text);
// flags: 1 opaque, 2 sunken border, 4 centred, 8 right-aligned.
void gx_element_look(int id, const char* font, int fore, int back, int flags);
// What a screen reader says for an element whose content is drawn; id 0 is the window's drawing.
// `unnamed` names the element while its drawing prints no text; the window's drawing then says
// nothing at all.
void gx_element_label(int id, const char* text, const char* unnamed);
void gx_focus(int id);

// A canvas is painted whole: begin clears it at its size, then fills, lines and texts follow.
void gx_canvas_begin(int id, int width, int height);
void gx_canvas_fill(double x, double y, double width, double height, int rgb);
// Clips to the rectangle and moves the origin to its corner, until unclip.
void gx_canvas_clip(int x, int y, int width, int height);
void gx_canvas_unclip();
void gx_canvas_line(double x1, double y1, double x2, double y2, int rgb, int width);
void gx_canvas_ellipse(double x, double y, double radius_x, double radius_y, int rgb, int width);
void gx_canvas_text(double x, double y, const char* text, const char* font, int rgb);
void gx_canvas_picture(const unsigned char* data, std::size_t size, int width, int height);
// Starts decoding a picture in sight, which the window waits for before it shows.
void gx_picture_prepare(const unsigned char* data, std::size_t size);

// Writes the advance and the line height, in CSS pixels, to out[0] and out[1].
void gx_measure_text(const char* font, const char* text, double* out);

// These wait, the program suspended, until the player answers or the browser is done: the boxes,
// the fonts, and the lock and saving of the stored files.
void gx_message_box(const char* title, const char* text, int stop);
char* gx_input_box(const char* prompt, const char* title, const char* initial);
void gx_fonts_load(const char* fonts);
// The stored files. lock and save answer 0, 1 while another page holds the lock (only when told
// not to wait), 2 when the database failed, 3 when the site's storage is full, 4 when the browser
// refuses to keep it.
void gx_storage_open(const char* root);
int gx_storage_lock(int wait);
int gx_storage_save();
// Writes root without waiting; the lock is given back once the database holds it.
void gx_storage_save_later();
void gx_storage_unlock();

// Offers the page's controls for the word file at `stored`, whose sample lies at `sample`.
void gx_files_offer(const char* stored, const char* sample);
}
