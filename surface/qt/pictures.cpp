// Picture decoding that loads only the reader of the picture's own format.
#include "surface/qt/pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace surface::qt {

namespace {

// The format the bytes announce; none when they announce none this layer knows.
const char* announced_format(const Image& picture) {
    const unsigned char* b = picture.data;
    if (picture.size >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return "jpeg";
    if (picture.size >= 8 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') return "png";
    return nullptr;
}

}  // namespace

QImage decode_picture(const Image& picture) {
    if (picture.empty()) return {};
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(picture.data),
                                               static_cast<qsizetype>(picture.size));
    QBuffer device(&bytes);
    const char* format = announced_format(picture);
    QImageReader reader(&device, format);
    // Guessing asks every installed reader in turn, and loading a reader's plugin costs more
    // than decoding a small picture; a picture that names its format goes to that reader alone.
    reader.setAutoDetectImageFormat(format == nullptr);
    return reader.read();
}

}  // namespace surface::qt
