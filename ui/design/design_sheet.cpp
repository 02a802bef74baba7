// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/design_sheet.hpp"

#include "ui/design/response_chart.hpp"

#include "calc/board_text.hpp"
#include "calc/board_words.hpp"
#include "calc/bom_text.hpp"
#include "calc/build_part_names.hpp"
#include "calc/crossover.hpp"
#include "calc/section_response.hpp"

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
    // The scale turns points into device units: at 300 dots per inch it is 300 / 72, so 18 points
    // are 75 units. Resolution and width are read once, so both must be set on the device before
    // this is made.
    SheetPainter(QPainter& painter, QPagedPaintDevice& device)
        : painter_(painter)
        , device_(device)
        , scale_(device.logicalDpiY() / 72.0)
        , width_(device.width()) {}

    double points(double value) const { return value * scale_; }
    int width() const { return width_; }
    int y() const { return y_; }
    // Fractions of a unit are cut off: 8 points at 300 dots per inch are 33.3 and move the
    // position by 33.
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
        // Only measures: the box starts at the current position and becomes as tall as the wrapped
        // text needs, even beyond the page's end, which is what the check below relies on.
        QRect box = painter_.boundingRect(QRect(0, y_, width_, device_.height()),
                                          Qt::TextWordWrap | Qt::AlignLeft, text);
        // A paragraph that would run off the page starts the next one.
        if (box.bottom() > device_.height() && y_ > 0) {
            newPage();
            box.moveTop(0);
        }
        painter_.drawText(box, Qt::TextWordWrap | Qt::AlignLeft, text);
        // The next paragraph starts 2 points below this one. Every text() moves the position on,
        // so calls appear on the page in the order they are made.
        y_ = box.bottom() + int(points(2));
    }

    // A schematic at the given place, its width as given and its height as drawn.
    int picture(const QString& resource, QRect place) {
        // Returns the height used, in device units, and 0 where the drawing cannot be loaded, so
        // that the caller can place what follows directly beneath. The position y_ is not moved.
        // The height of `place` is ignored: a drawing of natural size 400 by 200 in a column 1000
        // wide comes out 500 high.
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
        // The view has to be shown for its layout and style to be settled, and this attribute lets
        // show() do that without a window appearing on the screen.
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.resize(900, 420);
        view.showCurves(curves, targetHertz, highPassName);
        view.show();
        // Lays the chart out at once; no event loop runs between show() and render() to do it.
        view.chart()->layout()->activate();
        // The same 900 to 420 proportion as the view, so the chart fills its place undistorted: a
        // width of 1800 gives a height of 840. No page end is checked here, so the caller has to
        // leave room, as paintTwoWay() does by starting a new page for its two charts.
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

// What to buy, a line for each value.
void billOfMaterials(SheetPainter& page, const calc::BillOfMaterials& bill) {
    page.text("Bill of materials", 12, true);
    page.text(QString::fromStdString(calc::bomSummary(bill)), 10);
    for (const calc::BomLine& line : bill.lines) {
        page.text(QString::fromStdString(calc::bomLineText(line, bill.tolerances)), 10);
    }
}

// The parts of one band's section, as the results and the netlist name them.
QString partsOf(const Design& design, std::size_t build, calc::Section section) {
    // `build` must be a valid index, since at() throws otherwise; paintSheet() has compared it
    // with the design's rows before painting starts.
    QStringList parts;
    for (const calc::NamedPart& part : calc::namedParts(design.builds().at(build), section)) {
        parts << QString::fromStdString(part.name + " = " + part.value);
    }
    // A part a line: a value never breaks from its name.
    return parts.join('\n');
}

// The schematic of a section, where one is drawn; at 48 dB/octave a paragraph tells the stages.
const char* schematicOf(calc::Alignment alignment, calc::Section section) {
    // The paths name resources built into the module. A null result tells paintTwoWay() to leave
    // no space for a drawing, and stagesOf() gives the text that stands in for it.
    const bool low = section == calc::Section::LowPass;
    switch (alignment) {
    case calc::Alignment::TwelveDb:
        return low ? ":/schematics/lp12.svg" : ":/schematics/hp12.svg";
    case calc::Alignment::TwentyFourDb:
        return low ? ":/schematics/lopass.svg" : ":/schematics/hipass.svg";
    case calc::Alignment::FortyEightDb:
        break;
    }
    return nullptr;
}

// How a 48 dB/octave build's stages use its pairs; nothing for the drawn schematics.
QString stagesOf(calc::Alignment alignment) {
    if (alignment != calc::Alignment::FortyEightDb) {
        return {};
    }
    return "Each band is four unity-gain Sallen-Key stages in a row: the low pass of equal R, "
           "each stage with the feedback capacitor Cf and the ground capacitor Cg of a pair; the "
           "high pass of equal C, each stage with the feedback resistor Rf and the ground "
           "resistor Rg of a pair. Stages 1 and 2 take pair 1 (Q1), stages 3 and 4 pair 2 (Q2).";
}

// The notes under their heading, where there are any.
void notesOf(SheetPainter& page, const QStringList& notes) {
    if (notes.isEmpty()) {
        return;
    }
    page.skip(6);
    page.text("Notes", 12, true);
    for (const QString& note : notes) {
        page.text(note, 10);
    }
}

// The sheet's title, the design file's name and the inputs, as every sheet begins.
void titleAndInputs(SheetPainter& page, const QString& title, const SheetContents& sheet) {
    page.text(title, 16, true);
    if (!sheet.name.isEmpty()) {
        page.text(sheet.name, 10);
    }
    page.skip(6);
    page.text("Inputs", 12, true);
    for (const QString& line : sheet.inputs) {
        page.text(line, 10);
    }
}

// The title and inputs, the points with their builds, every filter with its stages and parts,
// the spread where it was worked out, the bill of materials and the notes of a board.
void paintBoard(SheetPainter& page, const calc::Board& board, const SheetContents& sheet) {
    titleAndInputs(
        page, QString("Linkwitz-Riley crossover board of %1 ways").arg(board.bands.size()), sheet);
    page.skip(6);
    page.text("The points and their builds", 12, true);
    for (std::size_t p = 0; p < board.points.size(); ++p) {
        page.text(QString::fromStdString(calc::boardPointText(board, p)), 10);
    }
    page.skip(6);
    page.text("Filters, from the input", 12, true);
    for (const std::string& line : calc::boardFilterLines(board)) {
        page.text(QString::fromStdString(line), 10);
    }
    // The lines need both the figures and the tolerances they were worked out with, so the heading
    // is left out too unless both are there.
    if (board.spread && board.request.tolerances) {
        const calc::BoardSpreadLines spread =
            calc::boardSpreadLines(*board.spread, *board.request.tolerances);
        page.skip(6);
        page.text("Spread", 12, true);
        page.text(QString::fromStdString(spread.heading), 10);
        for (const std::string& line : spread.figures) {
            page.text(QString::fromStdString(line), 10);
        }
    }
    page.skip(6);
    billOfMaterials(page, calc::boardBill(board));
    // The board's own notes come first, put into words against the board, and those of the sheet
    // follow; notesOf() drops the heading when both lists are empty.
    QStringList notes;
    for (const calc::BoardNote& note : board.request.notes) {
        notes << QString::fromStdString(calc::noteWords(note, board));
    }
    if (!sheet.notes.isEmpty()) {
        notes << sheet.notes;
    }
    notesOf(page, notes);
}

} // namespace

// Follows the default locale: Letter where it uses US measures, and A4 for every other, the
// British imperial system included.
bool letterPaper() {
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem;
}

namespace {

// The inputs, each band's schematic and parts, the figures, the bill of materials, the notes
// and the charts of a 2-way build.
void paintTwoWay(QPainter& painter, SheetPainter& page, const SheetContents& sheet) {
    const Design& design = sheet.design;
    const calc::Alignment alignment = design.model.request.alignment;
    titleAndInputs(page,
                   QString("Linkwitz-Riley crossover at %1 Hz, %2 dB/octave")
                       .arg(readableNumber(design.targetHertz(), 2))
                       .arg(calc::dbPerOctave(alignment)),
                   sheet);
    page.text(design.summary, 10);
    page.skip(6);
    page.text(QString("Build %1: the bands and their parts").arg(sheet.build + 1), 12, true);
    // Two equal columns with 18 points between them: at 300 dots per inch and a width of 2075
    // units, the gap is 75, each column 1000, and the high band starts at 1075.
    const int column = (page.width() - int(page.points(18))) / 2;
    int tallest = 0;
    const QString stages = stagesOf(alignment);
    if (!stages.isEmpty()) {
        page.text(stages, 10);
    }
    // Both columns start at this height. They are drawn with the painter directly, because
    // page.text() uses the full width and would move the position down after the first column.
    const int top = page.y();
    const bool inverted = calc::highPassInverted(alignment);
    for (const calc::Section section : {calc::Section::LowPass, calc::Section::HighPass}) {
        const bool low = section == calc::Section::LowPass;
        const int left = low ? 0 : column + int(page.points(18));
        QFont font;
        font.setPointSizeF(10);
        font.setBold(true);
        painter.setFont(font);
        const int caption = int(page.points(14));
        painter.drawText(QRect(left, top, column, caption), Qt::AlignLeft,
                         low ? "Low band: low pass"
                             : QString("High band: high pass") + (inverted ? ", inverted" : ""));
        const char* schematic = schematicOf(alignment, section);
        const int height = schematic == nullptr
                               ? 0
                               : page.picture(schematic, QRect(left, top + caption, column, 0));
        // Back to the regular weight before measuring, so that the parts are measured in the font
        // they are drawn in.
        font.setBold(false);
        painter.setFont(font);
        const QString parts = partsOf(design, sheet.build, section);
        // A line's height for each part: three parts have two line breaks and get three lines.
        // That is a starting size, and boundingRect() makes the box taller where a long part
        // wraps.
        const QRect partsBox = painter.boundingRect(
            QRect(left, top + caption + height, column, caption * parts.count('\n') + caption),
            Qt::TextWordWrap | Qt::AlignLeft, parts);
        painter.drawText(partsBox, Qt::TextWordWrap | Qt::AlignLeft, parts);
        // Counted from the columns' top, so caption and schematic are included.
        tallest = std::max(tallest, partsBox.bottom() - top);
    }
    // On below the taller of the two columns.
    page.moveTo(top + tallest + int(page.points(8)));
    page.text("Figures", 12, true);
    // The model's columns, then the build's notes.
    const QStringList& cells = design.rows.at(sheet.build);
    const qsizetype figures = qsizetype(design.columns.size());
    for (qsizetype i = 0; i < figures; ++i) {
        const QString cell = cells.value(i);
        if (!cell.isEmpty()) {
            page.text(design.headings.value(i) + ": " + cell, 10);
        }
    }
    page.skip(6);
    const calc::DesignRequest& request = design.model.request;
    billOfMaterials(page, calc::crossoverBill(design.builds().at(sheet.build), request.alignment,
                                              request.series, request.tolerances));
    // Notes go from the general to the particular: those of the whole design, then this build's,
    // then the sheet's own.
    QStringList notes = design.notes;
    const QString rowNotes = cells.value(figures);
    if (!rowNotes.isEmpty()) {
        notes << rowNotes;
    }
    if (!sheet.notes.isEmpty()) {
        notes << sheet.notes;
    }
    notesOf(page, notes);
    page.newPage();
    // Both charts are drawn from the level curves of this one picture; the quantity passed to
    // chart() decides what is shown of them.
    const BuildPicture picture = pictureOf(design, sheet.build);
    page.chart(ResponseChart::Quantity::Level, picture.level, design.targetHertz(),
               sheet.highPassName, "Level of the low pass, the high pass and their sum");
    page.chart(ResponseChart::Quantity::Sum, picture.level, design.targetHertz(),
               sheet.highPassName,
               design.hasSpread() ? "The sum, with the band of 90 % of crossovers from real parts"
                                  : "The sum");
}

} // namespace

// Paints a board if the sheet has one, ignoring `build`, and otherwise the chosen 2-way build. It
// returns false before anything is drawn when the build is not among the design's rows, as with a
// design that has none, or when the device cannot be painted on.
bool paintSheet(QPagedPaintDevice& device, const SheetContents& sheet) {
    if (!sheet.board && sheet.build >= sheet.design.rows.size()) {
        return false;
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    SheetPainter page(painter, device);
    if (sheet.board) {
        paintBoard(page, *sheet.board, sheet);
    } else {
        paintTwoWay(painter, page, sheet);
    }
    // Ending the painter completes the document, so the device's output is whole only after this.
    return painter.end();
}

// Returns the whole document in memory, or an empty array when paintSheet() fails, so a caller can
// tell failure by isEmpty(). The buffer is declared before the writer and so outlives it.
QByteArray sheetPdf(const SheetContents& sheet) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(
        sheet.board
            ? QString("Linkwitz-Riley crossover board of %1 ways").arg(sheet.board->bands.size())
            : QString("Linkwitz-Riley crossover at %1 Hz")
                  .arg(readableNumber(sheet.design.targetHertz(), 2)));
    pdf.setCreator("Tarnwick LR");
    // Resolution and page layout come before paintSheet(), which takes its scale and width from
    // them.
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
