// Headless play of a window: events in, model state out.
#include "surface/testing/driver.h"

#include <cmath>

namespace surface::testing {

DisplayEntry to_user(const DrawingSurface& surface, const DisplayEntry& entry) {
    DisplayEntry user = entry;
    user.x1 = surface.from_twips_x(entry.x1);
    user.y1 = surface.from_twips_y(entry.y1);
    user.x2 = surface.from_twips_x(entry.x2);
    user.y2 = surface.from_twips_y(entry.y2);
    const double unit_x = std::fabs(surface.to_twips_x(1) - surface.to_twips_x(0));
    user.radius_x = entry.radius_x / unit_x;
    user.radius_y = entry.radius_y / unit_x;
    return user;
}

Driver::Driver(FormFactory factory) : m_form(factory(*m_host, *m_random)) {}

template <typename F>
bool Driver::run(F&& action) {
    if (m_ended) return false;
    try {
        return action();
    } catch (const ProgramEnded&) {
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

void Driver::press(const KeyPress& key) {
    run([&] {
        m_form->press_key(key);
        return true;
    });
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
