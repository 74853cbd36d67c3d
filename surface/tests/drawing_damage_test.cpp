// Tests of the areas handed to the toolkit after drawing: the new entries' own, the whole surface
// after any other change, and for a Refresh the box round the passing drawing it took away.
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QRect>
#include <QRegion>

#include "surface/forms/drawing_surface.h"
#include "surface/qt/drawing_damage.h"
#include "surface/qt/offscreen.h"
#include "surface/qt/painting.h"

namespace {

using surface::DisplayEntry;
using surface::DrawingSurface;
using surface::qt::DrawingDamage;

const QRect whole(0, 0, 400, 300);

// A surface whose changes reach a DrawingDamage as the presenter passes them on: every change is
// noted, and a Refresh hands over what waits before it asks what to repaint.
//
// With every_change, each new entry is reported too, as if nothing had been reported before it:
// what the surface's single report of growth must match.
struct Watched {
    explicit Watched(bool every_change = false) {
        surface.set_inner_size(whole.width() * 15.0, whole.height() * 15.0);
        surface.set_on_change([this, every_change](bool immediate) {
            if (!immediate) {
                damage.note(surface);
                if (every_change) surface.changes_taken();
                return;
            }
            if (damage.pending()) damage.take_update_area(surface);
            repainted = damage.repaint_area(surface, whole);
        });
    }
    // Lines across the surface at the given pixel rows, from x = 20 to x = 60 + row.
    void lines(std::initializer_list<int> rows, int pen = 1) {
        surface.set_draw_width(pen);
        for (int row : rows) surface.line(20 * 15.0, row * 15.0, (60 + row) * 15.0, row * 15.0, surface::colours::black);
    }
    std::optional<QRegion> take() { return damage.take_update_area(surface); }

    DrawingSurface surface;
    DrawingDamage damage;
    std::optional<QRegion> repainted;
};

QRect line_area(int row, int pen = 1) {
    DisplayEntry entry;
    entry.x1 = 20 * 15.0, entry.y1 = row * 15.0, entry.x2 = (60 + row) * 15.0, entry.y2 = row * 15.0;
    entry.width_px = pen;
    return surface::qt::entry_area(entry);
}

QRegion region_of(std::initializer_list<QRect> areas) {
    QRegion region;
    for (const QRect& area : areas) region += area;
    return region;
}

QRect box_of(std::initializer_list<QRect> areas) {
    QRect box;
    for (const QRect& area : areas) box |= area;
    return box;
}

TEST(DrawingDamage, NewEntriesAreHandedOverWhereTheyLieAndOtherChangesWhole) {
    surface::qt::ensure_offscreen_application();
    struct Case {
        const char* what;
        std::function<void(Watched&)> steps;
        std::optional<QRegion> handed;  // what the next take gives; nothing for the whole surface
    };
    const Case cases[] = {
        {"lines on a fresh surface", [](Watched& w) { w.lines({10, 40, 70}); },
         region_of({line_area(10), line_area(40), line_area(70)})},
        {"lines after a take: only the new ones",
         [](Watched& w) {
             w.lines({10});
             w.take();
             w.lines({40, 70}, 3);
         },
         region_of({line_area(40, 3), line_area(70, 3)})},
        {"persistent drawing", [](Watched& w) {
             w.surface.set_auto_redraw(true);
             w.lines({10, 40});
         },
         region_of({line_area(10), line_area(40)})},
        {"a Cls", [](Watched& w) {
             w.lines({10});
             w.take();
             w.surface.cls();
         },
         std::nullopt},
        {"a Cls followed by more drawing than there was", [](Watched& w) {
             w.lines({10});
             w.take();
             w.surface.cls();
             w.lines({20, 30, 40});
         },
         std::nullopt},
        {"nothing new since the last take", [](Watched& w) {
             w.lines({10});
             w.take();
         },
         QRegion()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Watched w;
        c.steps(w);
        EXPECT_EQ(w.take(), c.handed);
        EXPECT_FALSE(w.damage.pending());
    }
}

TEST(DrawingDamage, ARefreshRepaintsTheBoxRoundThePassingDrawingHandedOver) {
    surface::qt::ensure_offscreen_application();
    struct Case {
        const char* what;
        std::function<void(Watched&)> steps;
        std::optional<QRegion> repainted;  // nothing for the whole surface
    };
    const Case cases[] = {
        {"passing lines handed over at once",
         [](Watched& w) {
             w.lines({10, 40, 70});
             w.take();
         },
         QRegion(box_of({line_area(10), line_area(40), line_area(70)}))},
        {"passing lines handed over in turns, in pens of two widths",
         [](Watched& w) {
             w.lines({10});
             w.take();
             w.lines({90, 50}, 5);
             w.take();
             w.lines({30});
             w.take();
         },
         QRegion(box_of({line_area(10), line_area(90, 5), line_area(50, 5), line_area(30)}))},
        {"passing lines drawn after a Cls and handed over whole",
         [](Watched& w) {
             w.lines({10});
             w.take();
             w.surface.cls();
             w.lines({50, 80});
             EXPECT_EQ(w.take(), std::nullopt);
         },
         QRegion(box_of({line_area(50), line_area(80)}))},
        {"passing lines never handed over", [](Watched& w) { w.lines({10, 40}); }, std::nullopt},
        {"passing lines some of which were never handed over",
         [](Watched& w) {
             w.lines({10});
             w.take();
             w.lines({40});
         },
         std::nullopt},
        {"no passing drawing", [](Watched&) {}, QRegion()},
        {"only persistent drawing",
         [](Watched& w) {
             w.surface.set_auto_redraw(true);
             w.lines({10, 40});
             w.take();
             w.surface.set_auto_redraw(false);
         },
         QRegion()},
        {"passing drawing that was there when the surface last changed whole",
         [](Watched& w) {
             w.lines({10, 40});
             w.take();
             // A new picture changes no list: all of the surface is painted again.
             w.damage.note(w.surface);
             EXPECT_EQ(w.take(), std::nullopt);
         },
         QRegion(whole)},
        {"a second Refresh with nothing drawn since",
         [](Watched& w) {
             w.lines({10, 40});
             w.take();
             w.surface.refresh();
         },
         QRegion()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Watched w;
        c.steps(w);
        w.surface.refresh();
        ASSERT_TRUE(w.surface.transient().empty());
        EXPECT_EQ(w.repainted, c.repainted);
    }
}

// One report for a run of new entries must hand over and repaint exactly what a report for each
// would: random runs of drawing, Cls, Refresh, new pictures and takes, watched both ways.
TEST(DrawingDamage, OneReportOfGrowthHandsOverWhatAReportOfEachWould) {
    surface::qt::ensure_offscreen_application();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int run = 0; run < 300; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Watched once, each(true);
        std::vector<std::optional<QRegion>> seen_once, seen_each;
        std::string steps;
        for (int step = 0; step < 14; ++step) {
            const int what = std::uniform_int_distribution<int>(0, 9)(random);
            const int row = std::uniform_int_distribution<int>(0, 250)(random);
            steps += std::to_string(what) + " ";
            for (Watched* w : {&once, &each}) {
                auto& seen = w == &once ? seen_once : seen_each;
                switch (what) {
                case 0: case 1: case 2: case 3: w->lines({row}, 1 + row % 3); break;
                case 4: w->surface.set_auto_redraw(row % 2 == 0); break;
                case 5: w->surface.cls(); break;
                case 6: w->surface.refresh(); seen.push_back(w->repainted); break;
                case 7: w->damage.note(w->surface); break;  // a new picture
                default: seen.push_back(w->damage.pending() ? w->take() : QRegion()); break;
                }
            }
        }
        SCOPED_TRACE("steps " + steps);
        seen_once.push_back(once.take());
        seen_each.push_back(each.take());
        EXPECT_EQ(seen_once, seen_each);
    }
}

}  // namespace
