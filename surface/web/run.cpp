// The program's entry in the browser: the stored files, the window's load event, and the page's events.
#include "surface/forms/program.h"

#include <emscripten/emscripten.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "surface/files/paths.h"
#include "surface/web/browser.h"
#include "surface/web/fonts.h"
#include "surface/web/presenter.h"
#include "surface/web/storage.h"
#include "surface/web/web_host.h"

namespace surface {

namespace {

// The page goes on after main returns, and so do these, until the page is closed.
web::WebHost host;
ClockRandom random_source;
std::unique_ptr<Form> form;
std::unique_ptr<web::Presenter> presenter;
web::storage::Folders folders;

void bring_in_stored_files() { web::storage::load(folders); }

}  // namespace

int run_program(int, char**, const ProgramAbout& about, const FormFactory& factory) {
    // A page has no command line: it always plays.
    folders = web::storage::folders_of(about.name);
    web::storage::open(folders);
    // Where the game looks for its files: drive C, the program's folder and the current folder.
    setenv("GALLIX_DRIVE_C", folders.drive_c.c_str(), 1);
    paths::set_program_folder(folders.program);
    web::install_text_measure();
    try {
        form = factory(host, random_source);
        presenter = std::make_unique<web::Presenter>(*form);
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "%s: %s\n", about.name.c_str(), fault.what());
        gx_ended();
        return 1;
    }
    // A box waits on the player, and other pages of the game must not wait with it.
    host.before_box = [] {
        presenter->hand_over();
        web::storage::unlock();
    };
    // The window's faces are loaded while the database opens, before anything is measured.
    gx_fonts_load(presenter->fonts().c_str());
    if (chdir(folders.current.c_str()) != 0) std::perror(folders.current.c_str());
    // The window shows without waiting for the stored files, which come in behind it (the
    // player's input waits for them) or before the program first opens a file, should its
    // load event do so.
    paths::set_before_first_file(bring_in_stored_files);
    const bool loaded = presenter->load();
    web::storage::unlock();
    if (loaded) presenter->show();
    paths::before_file();
    return 0;
}

}  // namespace surface

// The page's events, by the id of the element they happened to. The lock on the stored files that
// a handler took is given back once the handler is over.
extern "C" {

EMSCRIPTEN_KEEPALIVE void gallix_click(int id) {
    if (surface::presenter) surface::presenter->click(id);
    surface::web::storage::unlock();
}

EMSCRIPTEN_KEEPALIVE int gallix_key(int character, int ctrl, int alt) {
    const bool pressed =
        surface::presenter && surface::presenter->key(static_cast<char32_t>(character), ctrl != 0, alt != 0);
    surface::web::storage::unlock();
    return pressed;
}

EMSCRIPTEN_KEEPALIVE void gallix_focus(int id) {
    if (surface::presenter) surface::presenter->focus(id);
}

EMSCRIPTEN_KEEPALIVE int gallix_repaint() {
    return surface::presenter && surface::presenter->repaint();
}
}
