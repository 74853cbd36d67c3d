// Face mapping, point-to-pixel sizes and the text measure the model asks for.
#include "surface/qt/fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <fontconfig/fontconfig.h>

#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QStringList>

#include "surface/forms/drawing_surface.h"

namespace surface::qt {

namespace {

const QString comic_family = QStringLiteral("Comic Neue");
// Comic Neue is drawn a tenth wider: at its own width the credits' blanks fall short of their
// label's edge, and two of the pieces the blanks set apart share a line.
constexpr int comic_stretch = 110;

// The characters of one installed face, shared with fontconfig's own list of fonts.
struct CharacterSetRelease {
    void operator()(FcCharSet* characters) const { FcCharSetDestroy(characters); }
};
using CharacterSet = std::unique_ptr<FcCharSet, CharacterSetRelease>;

// The characters the face of the family holds that the font database picks for the weight and
// slant (the right slant first, then the nearest weight), as fontconfig indexed them from the
// face's character map when it scanned the font; none when the family is not installed. Asking
// fontconfig opens no font file and loads no font engine, where asking the toolkit would load
// the face at the size of the text only to read its map.
CharacterSet characters_of_face(const QString& family, bool bold, bool italic) {
    const QByteArray name = family.toUtf8();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcObjectSet* wanted = FcObjectSetBuild(FC_WEIGHT, FC_SLANT, FC_CHARSET, nullptr);
    FcFontSet* faces = FcFontList(nullptr, pattern, wanted);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    if (!faces) return nullptr;
    const int weight_wanted = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    FcCharSet* best = nullptr;
    int best_distance = 0;
    for (int i = 0; i < faces->nfont; ++i) {
        int weight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        FcCharSet* characters = nullptr;
        FcPatternGetInteger(faces->fonts[i], FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(faces->fonts[i], FC_SLANT, 0, &slant);
        if (FcPatternGetCharSet(faces->fonts[i], FC_CHARSET, 0, &characters) != FcResultMatch) continue;
        const int distance = ((slant != FC_SLANT_ROMAN) == italic ? 0 : 1000) + std::abs(weight - weight_wanted);
        if (!best || distance < best_distance) {
            best = characters;
            best_distance = distance;
        }
    }
    // The set belongs to the list; the copy shares it and outlives the list.
    CharacterSet kept(best ? FcCharSetCopy(best) : nullptr);
    FcFontSetDestroy(faces);
    return kept;
}

// Every caption and printed text asks, so each face is looked up once for the life of the
// program; its character map is the same at every size.
const CharacterSet& characters_of(const QString& family, bool bold, bool italic) {
    static std::map<QString, CharacterSet> known;
    const QString key = family + (bold ? u'b' : u'-') + (italic ? u'i' : u'-');
    auto found = known.find(key);
    if (found == known.end()) found = known.emplace(key, characters_of_face(family, bold, italic)).first;
    return found->second;
}

// Two releases of one face may be installed side by side: Liberation 1.07 comes with many
// packages beside the 2.x the games depend on, and draws some letters differently. Of two faces
// of the same family and style, the font database keeps whichever fontconfig happens to list
// last, so the older ones are taken out of the configuration before the toolkit reads it.

// A text as it may stand inside an element of fontconfig's configuration.
std::string escaped_for_configuration(const char* text) {
    std::string escaped;
    for (const char* c = text; *c; ++c) {
        switch (*c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default: escaped += *c;
        }
    }
    return escaped;
}

// The rules of fontconfig's configuration that reject each face of the family that a newer
// release of the same style is installed beside; empty when there is none.
std::string older_faces_rules(FcConfig* config, const QString& family) {
    const QByteArray name = family.toUtf8();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_FONTVERSION, nullptr);
    FcFontSet* faces = FcFontList(config, pattern, wanted);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    if (!faces) return {};
    struct Face {
        const FcPattern* listed;
        std::tuple<int, int, int> style;
        int release;
    };
    std::vector<Face> found;
    std::map<std::tuple<int, int, int>, int> newest;
    for (int i = 0; i < faces->nfont; ++i) {
        int weight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        int width = FC_WIDTH_NORMAL;
        int release = 0;
        FcPatternGetInteger(faces->fonts[i], FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(faces->fonts[i], FC_SLANT, 0, &slant);
        FcPatternGetInteger(faces->fonts[i], FC_WIDTH, 0, &width);
        FcPatternGetInteger(faces->fonts[i], FC_FONTVERSION, 0, &release);
        const Face face{faces->fonts[i], {weight, slant, width}, release};
        found.push_back(face);
        int& best = newest.try_emplace(face.style, release).first->second;
        best = std::max(best, release);
    }
    std::string rules;
    for (const Face& face : found) {
        FcChar8* file = nullptr;
        int index = 0;
        if (face.release >= newest[face.style] || FcPatternGetString(face.listed, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(face.listed, FC_INDEX, 0, &index);
        rules += "<pattern><patelt name=\"file\"><string>" + escaped_for_configuration(reinterpret_cast<char*>(file)) +
                 "</string></patelt><patelt name=\"index\"><int>" + std::to_string(index) + "</int></patelt></pattern>";
    }
    FcFontSetDestroy(faces);
    return rules;
}

// Loads the desktop's configuration and makes it fontconfig's current one, without the older
// releases of the faces the windows are shown in.
void load_configuration() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return;
    const std::string rejected = older_faces_rules(config, fallback_family) + older_faces_rules(config, comic_family);
    if (!rejected.empty()) {
        const std::string rules =
            "<fontconfig><selectfont><rejectfont>" + rejected + "</rejectfont></selectfont></fontconfig>";
        // A rejection applies as the set of fonts is built, so the set is built again with it.
        // That takes a fifth of the time of reading the whole configuration again, and this
        // runs beside the application's start, which it still slows for every millisecond.
        if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rules.c_str()), FcTrue) &&
            FcConfigBuildFonts(config)) {
            // When fontconfig sees the font folders change it loads the desktop's configuration
            // again, which has the older faces back; the faces stay as the program started with them.
            FcConfigSetRescanInterval(config, 0);
        }
    }
    FcConfigSetCurrent(config);
    // The current configuration holds its own reference.
    FcConfigDestroy(config);
}

bool has_comic_family() {
    static const bool has = characters_of(comic_family, false, false) != nullptr;
    return has;
}

// A family that is not installed is shown in whatever face the font database picks for it, so
// only that face can say which characters it holds. Loading it is costly; each is loaded once.
const QRawFont& picked_face_of(const QFont& font) {
    static QHash<QString, QRawFont> loaded;
    const QString key = font.families().join(u',') + (font.bold() ? u'b' : u'-') + (font.italic() ? u'i' : u'-');
    auto found = loaded.constFind(key);
    if (found == loaded.constEnd()) found = loaded.insert(key, QRawFont::fromFont(font));
    return *found;
}

// How much of a text the face of a font holds. Line breaks, tabs and other control characters
// are never given a glyph, and the toolkit never looks for them in a fallback face.
enum class Holding { Everything, AllButBlanks, Less };

Holding held_by_face(const QFont& font, const QString& text) {
    const CharacterSet& listed = characters_of(font.families().front(), font.bold(), font.italic());
    const auto holds = [&](char32_t c) {
        return listed ? FcCharSetHasChar(listed.get(), c) != FcFalse : picked_face_of(font).supportsCharacter(c);
    };
    Holding held = Holding::Everything;
    for (const char32_t c : text.toUcs4()) {
        if (QChar::category(c) == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
            holds(c))
            continue;
        if (!QChar::isSpace(c)) return Holding::Less;
        held = Holding::AllButBlanks;
    }
    // A family that is not installed reaches the face it is shown in through the fallback, so
    // it keeps the fallback named.
    return listed ? held : Holding::AllButBlanks;
}

}  // namespace

QString family_for(const std::string& face) {
    if (face == "MS Sans Serif") return fallback_family;
    if (face == "Comic Sans MS") return has_comic_family() ? comic_family : fallback_family;
    // Any other face is asked for by its own name; the font database picks the nearest.
    return QString::fromStdString(face);
}

QFont to_qfont(const Font& font) {
    QFont result;
    const QString family = family_for(font.face);
    // The second family is where the toolkit looks for any glyph the first one lacks.
    result.setFamilies(family == fallback_family ? QStringList{family} : QStringList{family, fallback_family});
    result.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size_points * 96.0 / 72.0))));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    if (family == comic_family) result.setStretch(comic_stretch);
    return result;
}

QFont to_qfont(const Font& font, const QString& text) {
    QFont result = to_qfont(font);
    if (family_for(font.face) == fallback_family) return result;
    switch (held_by_face(result, text)) {
    case Holding::Everything:
        // No glyph will come from the fallback, and naming it would make the toolkit work out
        // the desktop's whole list of fallbacks for the face first.
        result.setFamilies({result.families().front()});
        break;
    case Holding::AllButBlanks:
        // A blank the face lacks is taken from the fallback, which changes no letter's face.
        break;
    case Holding::Less:
        result.setFamilies({fallback_family});
        result.setStretch(QFont::Unstretched);
        break;
    }
    return result;
}

void prepare_font_configuration() {
    load_configuration();
    has_comic_family();
}

void install_text_measure() {
    set_text_measure([](const Font& font, std::string_view text) {
        const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        const QFontMetricsF metrics(to_qfont(font, shown));
        return TextExtent{metrics.horizontalAdvance(shown) * twips_per_pixel, metrics.height() * twips_per_pixel};
    });
}

}  // namespace surface::qt
