/*
 * Renders laid-out report pages onto Qt paint targets: an image for previews, a PDF, or a printer.
 * Every paged target goes through paintAll, which gives each sheet its page's layout and scales
 * the painter from the report's DotsPerInch to the device's resolution before paintPage draws the
 * bands. paintPage places each band's visible elements after the page's left margin, shifted up by
 * the part of the band shown earlier, and clips a band split across pages to its shown strip.
 * Writing to a file builds the whole PDF in memory, then hands the bytes to ProtectedFiles::write.
 */
#include "report/Output.h"

#include "data/ProtectedFiles.h"
#include "report/Units.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace kelvora::report {

namespace {

// Paints the pages `first` to `last` on a paged device with `dpi` pixels per inch,
// each page on a sheet of its own orientation.
bool paintAll(const Pages& pages, QPagedPaintDevice& device, double dpi, int first, int last)
{
    // A reversed range or one outside the pages fails before painting starts; with 3 pages, first
    // 0 and last 3 returns false.
    if (first > last || first < 0 || last >= pages.count())
        return false;
    // Set before begin() so the first sheet opens with the first page's orientation.
    device.setPageLayout(pages.at(first).layout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int i = first; i <= last; ++i) {
        if (i > first) {
            // Each later sheet takes its page's layout before newPage() opens it.
            device.setPageLayout(pages.at(i).layout());
            if (!device.newPage())
                return false;
        }
        // save/restore keeps the scale from building up from page to page.
        painter.save();
        // A device at twice DotsPerInch draws every page unit twice as large.
        painter.scale(dpi / DotsPerInch, dpi / DotsPerInch);
        paintPage(painter, pages.at(i));
        painter.restore();
    }
    return painter.end();
}

} // namespace

void paintPage(QPainter& painter, const Page& page)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PlacedBand& placed : page.bands) {
        // A negative shown means the whole band is on this page; otherwise shown is the height of
        // its strip.
        const bool sliced = placed.shown >= 0;
        const QRectF slice(0, placed.top, page.paperSize().width(), placed.shown);
        painter.save();
        if (sliced)
            painter.setClipRect(dots(slice));
        const auto& elements = placed.band->elements();
        for (size_t i = 0; i < elements.size(); ++i) {
            const Element& element = *elements[i];
            if (!element.isVisible())
                continue;
            const QRectF frame = element.frame();
            // Subtracting placed.from moves content already shown on earlier pages above the
            // strip. An element at 40 in a band continued from 30 and placed at top 20 lands at
            // 30. Its height is the measured one, not the frame's.
            const QRectF area(page.leftMargin + frame.left(),
                              placed.top - placed.from + frame.top(), frame.width(),
                              placed.measure.elementHeights.at(int(i)));
            // Elements wholly outside the strip are skipped; the clip trims the ones that straddle
            // it.
            if (sliced && !area.intersects(slice))
                continue;
            painter.save();
            element.paint(painter, dots(area), placed.context);
            painter.restore();
        }
        painter.restore();
    }
}

QImage pageImage(const Page& page, int width)
{
    const QSizeF paper = page.paperSize();
    // Paper 2480 dots wide drawn at width 800 gives scale 0.3226, and 3508 dots tall gives a
    // height of int(1131.6 + 0.5) = 1132.
    const double scale = width / dots(paper.width());
    QImage image(width, int(dots(paper.height()) * scale + 0.5), QImage::Format_RGB32);
    // A Format_RGB32 image starts uninitialised, so it is filled white before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paintPage(painter, page);
    return image;
}

QString writePdf(const Pages& pages, const QString& fileName)
{
    if (pages.count() == 0)
        return QStringLiteral("o relatório não tem páginas");
    // The painter takes no notice of a write that fails: the document is made whole
    // first, then written out and checked.
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    if (!writePdf(pages, document))
        return QStringLiteral("o relatório não pôde ser gerado");
    return ProtectedFiles::write(fileName, document.data());
}

bool writePdf(const Pages& pages, QIODevice& device)
{
    QPdfWriter writer(&device);
    writer.setTitle(pages.title());
    writer.setCreator(QStringLiteral("Kelvora"));
    // The PDF resolution equals DotsPerInch, so paintAll's scale is 1.
    writer.setResolution(int(DotsPerInch));
    return paintAll(pages, writer, DotsPerInch, 0, pages.count() - 1);
}

bool print(const Pages& pages, QPrinter& printer)
{
    printer.setDocName(pages.title());
    // Full page puts the origin at the paper's corner, as the page layouts expect.
    printer.setFullPage(true);
    // A range chosen in the print dialog counts pages from 1; none means all.
    const int first = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    // On 5 pages, a dialog range of 2 to 9 becomes first 1 and last 4.
    const int last =
        printer.toPage() > 0 ? std::min(printer.toPage(), pages.count()) - 1 : pages.count() - 1;
    return paintAll(pages, printer, printer.resolution(), first, last);
}

} // namespace kelvora::report
