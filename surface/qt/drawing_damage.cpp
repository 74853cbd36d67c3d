// Areas to repaint after drawing: the new entries' own, so that the controls elsewhere are spared.
#include "surface/qt/drawing_damage.h"

#include <algorithm>

#include "surface/qt/painting.h"

namespace surface::qt {

void DrawingDamage::catch_up(const DrawingSurface& surface) {
    // Entries added after the reported growth came without a report of their own: all growth,
    // which would only have moved the sizes seen on.
    if (!surface.growth_unreported()) return;
    m_seen_persistent = surface.persistent().size();
    m_seen_transient = surface.transient().size();
}

bool DrawingDamage::note(const DrawingSurface& surface) {
    // A change that is not growth (a new picture) is told apart by the sizes as they stand.
    catch_up(surface);
    const std::size_t kept = surface.persistent().size();
    const std::size_t passing = surface.transient().size();
    // Sizes are compared at every change, not at the take: a Cls followed by more drawing than
    // there was would look like growth by then.
    const bool added = kept >= m_seen_persistent && passing >= m_seen_transient &&
                       kept + passing > m_seen_persistent + m_seen_transient;
    if (!added) {
        m_whole = true;
        m_transient_everywhere = passing != 0;
        m_taken_persistent = kept;
        m_taken_transient = passing;
    }
    m_seen_persistent = kept;
    m_seen_transient = passing;
    const bool first = !m_pending;
    m_pending = true;
    return first;
}

std::optional<QRegion> DrawingDamage::take_update_area(const DrawingSurface& surface) {
    catch_up(surface);
    const std::vector<DisplayEntry>& kept = surface.persistent();
    const std::vector<DisplayEntry>& passing = surface.transient();
    // A Refresh that has just taken the passing drawing away leaves fewer entries than were seen.
    const std::size_t passing_end = std::min(passing.size(), m_seen_transient);
    std::optional<QRegion> area;
    if (!m_whole) {
        area.emplace();
        for (std::size_t i = m_taken_transient; i < passing_end; ++i) *area += entry_area(passing[i]);
        for (std::size_t i = m_taken_persistent; i < kept.size(); ++i) *area += entry_area(kept[i]);
    }
    m_taken_persistent = kept.size();
    m_taken_transient = passing_end;
    m_pending = false;
    m_whole = false;
    surface.changes_taken();
    return area;
}

std::optional<QRegion> DrawingDamage::repaint_area(const DrawingSurface& surface, const QRect& whole) {
    const bool only_cleared = surface.persistent().size() == m_seen_persistent && surface.transient().empty() &&
                              m_taken_transient == m_seen_transient;
    std::optional<QRegion> area;
    if (only_cleared && m_transient_everywhere) {
        area.emplace(whole);
    } else if (only_cleared) {
        // The Refresh took away the passing drawing as it was last seen, all of it handed over.
        const std::vector<DisplayEntry>& gone = surface.refreshed_away();
        area.emplace(entries_bounds(std::span(gone).first(std::min(m_taken_transient, gone.size()))));
    }
    m_seen_persistent = m_taken_persistent = surface.persistent().size();
    m_seen_transient = m_taken_transient = surface.transient().size();
    m_transient_everywhere = m_seen_transient != 0;
    surface.changes_taken();
    return area;
}

}  // namespace surface::qt
