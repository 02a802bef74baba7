// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/design_sheet.hpp"

#include "ui/design/response_chart.hpp"

#include "calc/bom_text.hpp"
#include "calc/crossover.hpp"

#include <QBuffer>
#include <QGraphicsLayout>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>

namespace ui {

namespace {

// Points, whatever the device's resolution.
class SheetPainter {
public:
    SheetPainter(QPainter& painter, QPagedPaintDevice& device)
        : painter_(painter)
        , device_(device)
        , scale_(device.logicalDpiY() / 72.0)
        , width_(device.width()) {}

    double points(double value) const { return value * scale_; }
    int width() const { return width_; }
    int y() const { return y_; }
    void skip(double value) { y_ += int(points(value)); }
    void moveTo(int y) { y_ = y; }

    void newPage() {
        device_.newPage();
        y_ = 0;
    }

    // A paragraph of `size` points, wrapped at the page's width.
    void text(const QString& text, double size, bool bold = false) {
        QFont font;
        font.setPointSizeF(size);
        font.setBold(bold);
        painter_.setFont(font);
        QRect box = painter_.boundingRect(QRect(0, y_, width_, device_.height()),
                                          Qt::TextWordWrap | Qt::AlignLeft, text);
        // A paragraph that would run off the page starts the next one.
        if (box.bottom() > device_.height() && y_ > 0) {
            newPage();
            box.moveTop(0);
        }
        painter_.drawText(box, Qt::TextWordWrap | Qt::AlignLeft, text);
        y_ = box.bottom() + int(points(2));
    }

    // A schematic at the given place, its width as given and its height as drawn.
    int picture(const QString& resource, QRect place) {
        QSvgRenderer svg(resource);
        if (!svg.isValid()) {
            return 0;
        }
        const QSizeF natural = svg.defaultSize();
        const int height = int(place.width() * natural.height() / natural.width());
        svg.render(&painter_, QRectF(place.left(), place.top(), place.width(), height));
        return height;
    }

    // A chart of the curves, drawn as vectors.
    void chart(ResponseChart::Quantity quantity, const ChartCurves& curves, double targetHertz,
               const QString& highPassName, const QString& caption) {
        text(caption, 11, true);
        ResponseChart view(quantity);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.resize(900, 420);
        view.showCurves(curves, targetHertz, highPassName);
        view.show();
        view.chart()->layout()->activate();
        const int height = width_ * 420 / 900;
        view.render(&painter_, QRectF(0, y_, width_, height));
        y_ += height + int(points(8));
    }

    QPainter& painter() { return painter_; }

private:
    QPainter& painter_;
    QPagedPaintDevice& device_;
    double scale_;
    int width_;
    int y_ = 0;
};

// What to buy for the build, a line for each value.
void billOfMaterials(SheetPainter& page, const Design& design, std::size_t build) {
    const calc::DesignRequest& request = design.model.request;
    const calc::BillOfMaterials bill = calc::crossoverBill(
        design.builds().at(build), request.alignment, request.series, request.tolerances);
    page.text("Bill of materials", 12, true);
    page.text(QString::fromStdString(calc::bomSummary(bill)), 10);
    for (const calc::BomLine& line : bill.lines) {
        page.text(QString::fromStdString(calc::bomLineText(line, bill.tolerances)), 10);
    }
}

QString cellOf(const Design& design, std::size_t build, const QString& heading) {
    const qsizetype column = design.headings.indexOf(heading);
    return column < 0 ? QString() : design.rows.at(build).value(column);
}

// The parts of one band's section, in the table's own words.
QString partsOf(const Design& design, std::size_t build, bool lowPass) {
    QStringList parts;
    for (const char* heading : {"R", "C", lowPass ? "2C" : "2R"}) {
        const QString cell = cellOf(design, build, heading);
        if (!cell.isEmpty()) {
            parts << QString("%1 = %2").arg(heading, cell);
        }
    }
    return parts.join(",  ");
}

} // namespace

bool letterPaper() {
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem;
}

bool paintSheet(QPagedPaintDevice& device, const SheetContents& sheet) {
    const Design& design = sheet.design;
    if (sheet.build >= design.rows.size()) {
        return false;
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    SheetPainter page(painter, device);
    const bool twelveDb = design.model.request.alignment == calc::Alignment::TwelveDb;
    page.text(QString("Linkwitz-Riley crossover at %1 Hz, %2 dB/octave")
                  .arg(readableNumber(design.targetHertz(), 2))
                  .arg(twelveDb ? 12 : 24),
              16, true);
    if (!sheet.name.isEmpty()) {
        page.text(sheet.name, 10);
    }
    page.skip(6);
    page.text("Inputs", 12, true);
    for (const QString& line : sheet.inputs) {
        page.text(line, 10);
    }
    page.text(design.summary, 10);
    page.skip(6);
    page.text(QString("Build %1: the bands and their parts").arg(sheet.build + 1), 12, true);
    const int column = (page.width() - int(page.points(18))) / 2;
    int tallest = 0;
    const std::pair<const char*, const char*> pictures[] = {
        {twelveDb ? ":/schematics/lp12.svg" : ":/schematics/lopass.svg", "Low band: low pass"},
        {twelveDb ? ":/schematics/hp12.svg" : ":/schematics/hipass.svg", "High band: high pass"}};
    const int top = page.y();
    for (int band = 0; band < 2; ++band) {
        const int left = band * (column + int(page.points(18)));
        QFont font;
        font.setPointSizeF(10);
        font.setBold(true);
        painter.setFont(font);
        const int caption = int(page.points(14));
        painter.drawText(QRect(left, top, column, caption), Qt::AlignLeft,
                         band == 0
                             ? pictures[0].second
                             : QString(pictures[1].second) +
                                   (sheet.highPassName.contains("inverted") ? ", inverted" : ""));
        const int height =
            page.picture(pictures[band].first, QRect(left, top + caption, column, 0));
        font.setBold(false);
        painter.setFont(font);
        const QString parts = partsOf(design, sheet.build, band == 0);
        const QRect partsBox =
            painter.boundingRect(QRect(left, top + caption + height, column, caption * 3),
                                 Qt::TextWordWrap | Qt::AlignLeft, parts);
        painter.drawText(partsBox, Qt::TextWordWrap | Qt::AlignLeft, parts);
        tallest = std::max(tallest, partsBox.bottom() - top);
    }
    // On below the taller of the two columns.
    page.moveTo(top + tallest + int(page.points(8)));
    page.text("Figures", 12, true);
    for (qsizetype i = 0; i < design.headings.size(); ++i) {
        const QString& heading = design.headings[i];
        const QString cell = design.rows.at(sheet.build).value(i);
        if (!cell.isEmpty() && heading != "notes") {
            page.text(heading + ": " + cell, 10);
        }
    }
    page.skip(6);
    billOfMaterials(page, design, sheet.build);
    QStringList notes = design.notes;
    const QString rowNotes = cellOf(design, sheet.build, "notes");
    if (!rowNotes.isEmpty()) {
        notes << rowNotes;
    }
    if (!sheet.notes.isEmpty()) {
        notes << sheet.notes;
    }
    if (!notes.isEmpty()) {
        page.skip(6);
        page.text("Notes", 12, true);
        for (const QString& note : notes) {
            page.text(note, 10);
        }
    }
    page.newPage();
    const BuildPicture picture = pictureOf(design, sheet.build);
    page.chart(ResponseChart::Quantity::Level, picture.level, design.targetHertz(),
               sheet.highPassName, "Level of the low pass, the high pass and their sum");
    page.chart(ResponseChart::Quantity::Sum, picture.level, design.targetHertz(),
               sheet.highPassName,
               design.hasSpread() ? "The sum, with the band of 90 % of crossovers from real parts"
                                  : "The sum");
    return painter.end();
}

QByteArray sheetPdf(const SheetContents& sheet) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(QString("Linkwitz-Riley crossover at %1 Hz")
                     .arg(readableNumber(sheet.design.targetHertz(), 2)));
    pdf.setCreator("Tarnwick LR");
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(letterPaper() ? QPageSize::Letter : QPageSize::A4),
                                  QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                  QPageLayout::Millimeter));
    if (!paintSheet(pdf, sheet)) {
        return {};
    }
    buffer.close();
    return bytes;
}

} // namespace ui
