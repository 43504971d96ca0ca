/*
 * Paints the program's pictures with QPainter at the requested size and loads its icons from the
 * Qt resource tree. splash and padlock express every coordinate as a fraction of the height, width
 * or side, so the shapes keep their proportions at any size. icon gathers every matching PNG into
 * one multi-size icon, and drawnIcon and testIcon turn names into SVG resource paths.
 */
#include "gui/app/Artwork.h"

#include <QCoreApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kelvora::Artwork {

QPixmap splash(const QSize& size)
{
    // The new pixmap's content is undefined; the gradient fill below covers all of it before
    // anything else is drawn.
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, size.height());
    background.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    background.setColorAt(1, QColor(0x0b, 0x25, 0x3d));
    painter.fillRect(pixmap.rect(), background);

    // A pulse line across a heart-rate grid: the assessment office's mark.
    const qreal h = size.height();
    const qreal w = size.width();
    painter.setPen(QPen(QColor(255, 255, 255, 30), 1));
    // The grid step is a tenth of the height, so the cells are square: at 360×150 the step is 15
    // pixels, giving 24 columns and 10 rows.
    for (qreal x = 0; x < w; x += h / 10)
        painter.drawLine(QPointF(x, 0), QPointF(x, h));
    for (qreal y = 0; y < h; y += h / 10)
        painter.drawLine(QPointF(0, y), QPointF(w, y));
    // Points are fractions of the size, so the trace scales with the picture: a flat line, a spike
    // between 30% and 49% of the width, then flat again.
    QPainterPath pulse(QPointF(0, h * 0.62));
    pulse.lineTo(w * 0.30, h * 0.62);
    pulse.lineTo(w * 0.34, h * 0.48);
    pulse.lineTo(w * 0.38, h * 0.78);
    pulse.lineTo(w * 0.42, h * 0.30);
    pulse.lineTo(w * 0.46, h * 0.70);
    pulse.lineTo(w * 0.49, h * 0.62);
    pulse.lineTo(w, h * 0.62);
    painter.setPen(
        QPen(QColor(0x7f, 0xd3, 0x8b), h * 0.018, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(pulse);

    QFont title(QStringLiteral("DejaVu Sans"));
    // Font pixel sizes follow the height: at 150 pixels high the title is int(25.5) = 25 pixels
    // and the subtitle int(9.75) = 9.
    title.setPixelSize(int(h * 0.17));
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, h * 0.08, w, h * 0.25), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("Kelvora"));
    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(int(h * 0.065));
    painter.setFont(subtitle);
    painter.drawText(QRectF(0, h * 0.80, w, h * 0.12), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("Sistema de Avaliação Física"));
    return pixmap;
}

QIcon icon()
{
    QIcon icon;
    // The name filter keeps only kelvora-*.png under :/icons; each file is added as one size of
    // the same icon, and with none found the icon stays null.
    const QDir sizes(QStringLiteral(":/icons"), QStringLiteral("kelvora-*.png"));
    for (const QString& file : sizes.entryList())
        icon.addFile(sizes.filePath(file));
    return icon;
}

QPixmap padlock(int side)
{
    QPixmap pixmap(side, side);
    // Filled transparent first, because the pixmap starts undefined and the shapes leave the
    // corners uncovered.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = side;
    // The shackle, then the body over its feet.
    painter.setPen(QPen(QColor(0x5b, 0x6b, 0x7a), s * 0.09, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, so 0 to 180*16 draws the upper half of the ellipse as
    // the shackle's arch.
    painter.drawArc(QRectF(s * 0.27, s * 0.08, s * 0.46, s * 0.50), 0, 180 * 16);
    // The legs run from the arch's midline (0.08 + 0.50 / 2 = 0.33) down to 0.48, past the body's
    // top at 0.45, so their feet are hidden under the body; 0.27 and 0.73 are the arch rectangle's
    // left and right edges.
    painter.drawLine(QPointF(s * 0.27, s * 0.33), QPointF(s * 0.27, s * 0.48));
    painter.drawLine(QPointF(s * 0.73, s * 0.33), QPointF(s * 0.73, s * 0.48));
    QLinearGradient body(0, s * 0.45, 0, s * 0.95);
    body.setColorAt(0, QColor(0x2e, 0x6d, 0xa4));
    body.setColorAt(1, QColor(0x1f, 0x4e, 0x79));
    painter.setPen(Qt::NoPen);
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(s * 0.14, s * 0.45, s * 0.72, s * 0.50), s * 0.08, s * 0.08);
    painter.setBrush(QColor(0x0b, 0x25, 0x3d));
    // The keyhole: a circle and a slot under it, in the darker colour over the gradient body.
    painter.drawEllipse(QPointF(s * 0.5, s * 0.64), s * 0.07, s * 0.07);
    painter.drawRect(QRectF(s * 0.47, s * 0.66, s * 0.06, s * 0.16));
    return pixmap;
}

QIcon drawnIcon(const QString& name)
{
    // The name may include a subfolder, as testIcon does with "tests/".
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(name));
}

QIcon testIcon(const QString& buttonName)
{
    return drawnIcon(QStringLiteral("tests/") + buttonName);
}

} // namespace kelvora::Artwork
