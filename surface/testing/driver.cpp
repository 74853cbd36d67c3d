// Headless play of a window: events in, model state out.
#include "surface/testing/driver.h"

#include <cmath>
#include <stdexcept>

#include "surface/text/code_page.h"

namespace surface::testing {

// Plays a form without a desktop: each event goes through run(), which turns the ProgramEnded
// exception into a flag and refuses further events once it is set. Drawings are read back with
// their stored twips converted to the surface's own units.
DisplayEntry to_user(const DrawingSurface& surface, const DisplayEntry& entry) {
    DisplayEntry user = entry;
    user.x1 = surface.from_twips_x(entry.x1);
    user.y1 = surface.from_twips_y(entry.y1);
    user.x2 = surface.from_twips_x(entry.x2);
    user.y2 = surface.from_twips_y(entry.y2);
    // The difference of two points cancels the origin, and fabs allows for an axis that runs
    // backwards. Both radii use this horizontal unit: at 15 twips a unit, a radius of 150 comes
    // back as 10.
    const double unit_x = std::fabs(surface.to_twips_x(1) - surface.to_twips_x(0));
    user.radius_x = entry.radius_x / unit_x;
    user.radius_y = entry.radius_y / unit_x;
    return user;
}

// Host and random source are declared before the form, so they exist when the factory runs.
Driver::Driver(FormFactory factory) : m_form(factory(*m_host, *m_random)) {}

template <typename F>
bool Driver::run(F&& action) {
    if (m_ended) return false;
    try {
        return action();
    } catch (const ProgramEnded&) {
        // The event that ends the program still counts as delivered; only later ones return false.
        m_ended = true;
        return true;
    }
}

void Driver::start() {
    run([&] {
        m_form->load();
        return true;
    });
}

bool Driver::click(std::string_view name, int index) {
    return run([&] { return m_form->click(name, index); });
}

bool Driver::press(const KeyPress& key) {
    return run([&] { return m_form->press_key(key); });
}

bool Driver::key(std::string_view character, Held held) {
    const std::u32string typed = utf8::to_u32(character);
    if (typed.size() != 1) throw std::invalid_argument("a key types one character, not \"" + std::string(character) + "\"");
    return press({Key::Character, typed[0], held == Held::Ctrl, held == Held::Alt});
}

DrawingSurface& Driver::surface_of(std::string_view name) {
    if (name.empty()) return m_form->surface();
    return m_form->control_as<PictureBox>(name).surface();
}

std::vector<DisplayEntry> Driver::drawing(std::string_view name) {
    const DrawingSurface& surface = surface_of(name);
    std::vector<DisplayEntry> entries;
    for (const DisplayEntry& entry : surface.all_entries()) entries.push_back(to_user(surface, entry));
    return entries;
}

}  // namespace surface::testing
