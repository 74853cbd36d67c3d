// Tests of picture decoding: each stored format gives the image the desktop's own reader gives.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "surface/forms/control.h"
#include "surface/qt/offscreen.h"
#include "surface/qt/pictures.h"

namespace {

// Encodes a generated 37 x 23 image in memory, wraps the bytes as a stored image and decodes them
// with decode_picture. The result must equal what QImage::fromData makes of the same bytes, and
// must be null when they hold no whole picture.
QByteArray encoded(const char* format) {
    QImage image(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 7, y * 11, (x * y) % 256));
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&device, format)) << format;
    return bytes;
}

// The image points into the byte array without copying it here, so the array must outlive its use.
surface::Image stored(const QByteArray& bytes) {
    return {reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<std::size_t>(bytes.size()), 37, 23};
}

TEST(PresenterPictures, EveryFormatDecodesAsTheReaderThatGuessesDecodesIt) {
    surface::qt::ensure_offscreen_application();
    for (const char* format : {"JPEG", "PNG", "BMP", "PPM"}) {
        const QByteArray bytes = encoded(format);
        // The comparison is with a second decoding, not the source image, because JPEG loses
        // detail and would never match it exactly.
        const QImage guessed = QImage::fromData(bytes);
        ASSERT_FALSE(guessed.isNull()) << format;
        EXPECT_EQ(surface::qt::decode_picture(stored(bytes)), guessed) << format;
    }
}

TEST(PresenterPictures, BytesThatHoldNoPictureGiveANullImage) {
    surface::qt::ensure_offscreen_application();
    const QByteArray jpeg = encoded("JPEG");
    const QByteArray cases[] = {
        QByteArray(),
        jpeg.left(3),                        // announces a JPEG and stops
        QByteArray("\x89PNG\r\n\x1a\n", 8),  // announces a PNG and stops
        QByteArray("not a picture at all"),
    };
    for (const QByteArray& bytes : cases) EXPECT_TRUE(surface::qt::decode_picture(stored(bytes)).isNull()) << bytes.size();
}

}  // namespace
