// Tests of which face a text is shown in: the coverage fontconfig lists against the faces' own maps.
#include <gtest/gtest.h>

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

}  // namespace
