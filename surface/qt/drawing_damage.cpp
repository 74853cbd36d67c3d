// Areas to repaint after drawing: the new entries' own, so that the controls elsewhere are spared.
#include "surface/qt/drawing_damage.h"

#include "surface/qt/painting.h"

namespace surface::qt {

std::optional<QRegion> DrawingDamage::update_area(const DrawingSurface& surface, const QRect& whole) {
    const std::vector<DisplayEntry>& kept = surface.persistent();
    const std::vector<DisplayEntry>& passing = surface.transient();
    const bool added = kept.size() >= m_drawn_persistent && passing.size() >= m_drawn_transient &&
                       kept.size() + passing.size() > m_drawn_persistent + m_drawn_transient;
    std::optional<QRegion> area;
    if (added) {
        QRegion passing_area;
        area.emplace();
        for (std::size_t i = m_drawn_persistent; i < kept.size(); ++i) *area += entry_area(kept[i]);
        for (std::size_t i = m_drawn_transient; i < passing.size(); ++i) passing_area += entry_area(passing[i]);
        m_transient_area += passing_area;
        *area += passing_area;
    } else {
        m_transient_area = passing.empty() ? QRegion() : QRegion(whole);
    }
    m_drawn_persistent = kept.size();
    m_drawn_transient = passing.size();
    return area;
}

std::optional<QRegion> DrawingDamage::repaint_area(const DrawingSurface& surface, const QRect& whole) {
    const bool only_cleared = surface.persistent().size() == m_drawn_persistent && surface.transient().empty();
    std::optional<QRegion> area;
    if (only_cleared) area = m_transient_area;
    m_drawn_persistent = surface.persistent().size();
    m_drawn_transient = surface.transient().size();
    m_transient_area = m_drawn_transient == 0 ? QRegion() : QRegion(whole);
    return area;
}

}  // namespace surface::qt
