/*
 * Turns images and image files into JPEG bytes, and shows such bytes scaled inside a label; empty
 * bytes stand for no picture throughout.
 */
#include "gui/widgets/JpegPicture.h"

#include "data/InputFile.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace kelvora::JpegPicture {

namespace {
const int Quality = 90;
// A photograph of a camera is a few megabytes; a larger file, or a device, is none.
constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;
} // namespace

QByteArray encode(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null image or a failed save gives empty bytes rather than a partial buffer.
    if (image.isNull() || !image.save(&buffer, "JPEG", Quality))
        return {};
    return bytes;
}

QByteArray fromFile(const QString& fileName)
{
    QString failure;
    const std::optional<QByteArray> read = InputFile::read(fileName, MaxFileBytes, &failure);
    if (!read)
        return {};
    const QByteArray& bytes = *read;
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    // A file already in JPEG is kept byte for byte; any other readable format, such as PNG, is
    // re-encoded at quality 90.
    return format == "jpeg" ? bytes : encode(image);
}

void show(QLabel* frame, const QByteArray& jpeg)
{
    QPixmap pixmap;
    if (!jpeg.isEmpty())
        pixmap.loadFromData(jpeg, "JPEG");
    // Scaled to the label's content area, keeping proportions: a 4000x3000 photo in a 200x200
    // frame becomes 200x150.
    frame->setPixmap(pixmap.isNull()
                         ? QPixmap()
                         : pixmap.scaled(frame->contentsRect().size(), Qt::KeepAspectRatio,
                                         Qt::SmoothTransformation));
}

} // namespace kelvora::JpegPicture
