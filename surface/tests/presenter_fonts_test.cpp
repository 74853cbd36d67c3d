// Tests of which face a text is shown in: the coverage fontconfig lists against the faces' own maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include "surface/forms/font.h"
#include "surface/qt/fonts.h"
#include "surface/qt/offscreen.h"

namespace {

using surface::make_font;
using surface::qt::fallback_family;
using surface::qt::family_for;
using surface::qt::to_qfont;

bool is_blank(char32_t c) { return QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control; }

// The face alone, as the font database loads it, which is what a caption's glyphs come from.
QRawFont face_alone(const surface::Font& font) {
    QFont alone = to_qfont(font);
    alone.setFamilies({alone.families().front()});
    alone.setStyleStrategy(QFont::NoFontMerging);
    return QRawFont::fromFont(alone);
}

// The release of a face: the revision in its header table, which is fontconfig's fontversion.
int release_of(const QRawFont& face) {
    const QByteArray head = face.fontTable("head");
    if (head.size() < 8) return 0;
    const auto byte = [&](int i) { return static_cast<int>(static_cast<unsigned char>(head[i])); };
    return byte(4) << 24 | byte(5) << 16 | byte(6) << 8 | byte(7);
}

// The releases of the family's faces of one style that the desktop's configuration lists as
// installed, read from a configuration of the test's own, which no program has changed.
std::vector<int> installed_releases(const char* family, bool bold, bool italic) {
    std::vector<int> releases;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return releases;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* wanted = FcObjectSetBuild(FC_WEIGHT, FC_SLANT, FC_FONTVERSION, nullptr);
    if (FcFontSet* faces = FcFontList(config, pattern, wanted)) {
        for (int i = 0; i < faces->nfont; ++i) {
            int weight = FC_WEIGHT_REGULAR;
            int slant = FC_SLANT_ROMAN;
            int release = 0;
            FcPatternGetInteger(faces->fonts[i], FC_WEIGHT, 0, &weight);
            FcPatternGetInteger(faces->fonts[i], FC_SLANT, 0, &slant);
            FcPatternGetInteger(faces->fonts[i], FC_FONTVERSION, 0, &release);
            if ((weight == FC_WEIGHT_BOLD) == bold && (slant != FC_SLANT_ROMAN) == italic) releases.push_back(release);
        }
        FcFontSetDestroy(faces);
    }
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return releases;
}

QImage drawn(const QFont& font, const QString& text) {
    QImage image(400, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, 400, 60), Qt::AlignLeft | Qt::AlignTop, text);
    return image;
}

TEST(PresenterFontCoverage, ATextKeepsTheFaceExactlyWhenTheFaceHoldsEveryLetterOfIt) {
    surface::qt::ensure_offscreen_application();
    if (family_for("Comic Sans MS") == fallback_family) GTEST_SKIP() << "Comic Neue is not installed";
    // Every letter of the Latin, Latin-1, Greek and punctuation blocks, in each style the
    // windows use: the face is kept for a letter exactly when its own map holds the letter.
    for (const bool bold : {false, true}) {
        for (const bool italic : {false, true}) {
            const surface::Font font = make_font("Comic Sans MS", 14.25, bold, italic);
            const QRawFont face = face_alone(font);
            ASSERT_TRUE(face.isValid());
            for (const auto& [first, last] : {std::pair{0x21, 0x7E}, {0xA1, 0x17F}, {0x370, 0x3FF}, {0x2010, 0x205E}}) {
                for (char32_t c = first; c <= static_cast<char32_t>(last); ++c) {
                    if (is_blank(c)) continue;
                    const QString text = QString::fromUcs4(&c, 1);
                    const bool kept = to_qfont(font, text).families().front() == family_for("Comic Sans MS");
                    EXPECT_EQ(kept, face.supportsCharacter(c))
                        << "U+" << std::hex << static_cast<unsigned>(c) << (bold ? " bold" : "") << (italic ? " italic" : "");
                }
            }
        }
    }
}

TEST(PresenterFontCoverage, TheFallbackIsNamedOnlyWhereAGlyphCouldComeFromIt) {
    surface::qt::ensure_offscreen_application();
    if (family_for("Comic Sans MS") == fallback_family) GTEST_SKIP() << "Comic Neue is not installed";
    const QString comic = family_for("Comic Sans MS");
    const surface::Font font = make_font("Comic Sans MS", 11.25, true);
    struct Case {
        QString text;
        QStringList families;
    };
    const Case cases[] = {
        {QStringLiteral("Version 1.00"), {comic}},
        // Line breaks and tabs are never drawn as glyphs.
        {QStringLiteral("Made by\r\nA.M:418362\t13/01/2006"), {comic}},
        {QString(), {comic}},
        // The face has no thin space; only that blank may come from the fallback.
        {QString::fromUtf8("1\u2009000"), {comic, fallback_family}},
        {QString::fromUtf8("Κρεμάλα 1.00"), {fallback_family}},
    };
    for (const Case& c : cases) EXPECT_EQ(to_qfont(font, c.text).families(), c.families) << c.text.toStdString();
    // A face that is not installed is shown through the fallback, so it keeps it named.
    const surface::Font missing = make_font("No Such Face Sans", 12);
    EXPECT_EQ(to_qfont(missing, QStringLiteral("Version 1.00")).families(),
              (QStringList{QStringLiteral("No Such Face Sans"), fallback_family}));
}

TEST(PresenterFontCoverage, AHeldTextDrawsTheSameWithOrWithoutTheFallbackNamed) {
    surface::qt::ensure_offscreen_application();
    if (family_for("Comic Sans MS") == fallback_family) GTEST_SKIP() << "Comic Neue is not installed";
    for (const QString& text : {QStringLiteral("Made by Zemvrotas"), QStringLiteral("13/01/2006   Version 1.00")}) {
        const QFont alone = to_qfont(make_font("Comic Sans MS", 11.25, true), text);
        ASSERT_EQ(alone.families().size(), 1);
        QFont with_fallback = alone;
        with_fallback.setFamilies({alone.families().front(), fallback_family});
        EXPECT_EQ(drawn(alone, text), drawn(with_fallback, text)) << text.toStdString();
    }
}

TEST(PresenterFontCoverage, TheDefaultFaceIsDrawnFromTheNewestReleaseInstalled) {
    surface::qt::ensure_offscreen_application();
    // Liberation 1.07 is often installed beside the 2.x the games depend on, and draws some
    // letters differently, the heading of the directors' window among them.
    constexpr int release_2 = 2 << 16;
    int compared = 0;
    for (const bool bold : {false, true}) {
        for (const bool italic : {false, true}) {
            const std::vector<int> releases = installed_releases("Liberation Sans", bold, italic);
            const bool has_older = std::any_of(releases.begin(), releases.end(), [](int r) { return r < release_2; });
            const bool has_newer = std::any_of(releases.begin(), releases.end(), [](int r) { return r >= release_2; });
            if (!has_older || !has_newer) continue;
            ++compared;
            const QRawFont face = QRawFont::fromFont(to_qfont(make_font("MS Sans Serif", 36, bold, italic)));
            ASSERT_TRUE(face.isValid());
            EXPECT_EQ(face.familyName(), fallback_family);
            EXPECT_EQ(release_of(face), *std::max_element(releases.begin(), releases.end()))
                << std::hex << "release " << release_of(face) << (bold ? " bold" : "") << (italic ? " italic" : "");
        }
    }
    if (compared == 0) GTEST_SKIP() << "Liberation Sans is not installed in releases both before and after 2.0";
}

}  // namespace
