// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/design_window.hpp"

#include "ui/design/response_chart.hpp"

#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace ui {

namespace {

constexpr calc::Series allSeries[] = {calc::Series::E6,  calc::Series::E12, calc::Series::E24,
                                      calc::Series::E48, calc::Series::E96, calc::Series::E192};
constexpr double tolerances[] = {0.1, 0.5, 1, 2, 5, 10};

QComboBox* seriesChoice(calc::Series start, QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (calc::Series series : allSeries) {
        box->addItem(QString::fromUtf8(calc::seriesName(series).data(),
                                       qsizetype(calc::seriesName(series).size())),
                     int(series));
    }
    box->setCurrentIndex(box->findData(int(start)));
    return box;
}

QComboBox* toleranceChoice(double start, QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (double percent : tolerances) {
        box->addItem(QString::number(percent) + " %", percent);
    }
    box->setCurrentIndex(box->findData(start));
    return box;
}

// A caption for a control: its access key opens the control, and screen readers name the
// control after it.
QLabel* captionFor(QWidget* control, const QString& text) {
    auto* label = new QLabel(text, control->parentWidget());
    label->setBuddy(control);
    control->setAccessibleName(QString(text).remove('&'));
    return label;
}

} // namespace

DesignWindow::DesignWindow(QWidget* mainWindow, std::function<CalculationInputs()> inputs)
    : QWidget(nullptr, Qt::Window)
    , inputs_(std::move(inputs)) {
    setObjectName("design");
    setWindowTitle("Design");
    setWindowIcon(mainWindow->windowIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    followMainWindow(mainWindow);
    connect(&spread_, &QFutureWatcher<Design>::finished, this, &DesignWindow::takeSpread);
    recompute();
    resize(960, 720);
}

void DesignWindow::buildControls() {
    const PartChoices start;
    resistorSeries_ = seriesChoice(start.resistors, this);
    resistorSeries_->setObjectName("resistorSeries");
    capacitorSeries_ = seriesChoice(start.capacitors, this);
    capacitorSeries_->setObjectName("capacitorSeries");
    resistorTolerance_ = toleranceChoice(start.resistorTolerancePercent, this);
    resistorTolerance_->setObjectName("resistorTolerance");
    capacitorTolerance_ = toleranceChoice(start.capacitorTolerancePercent, this);
    capacitorTolerance_->setObjectName("capacitorTolerance");

    auto* choicesRow = new QHBoxLayout();
    for (auto [control, caption] : {std::pair{resistorSeries_, "&Resistor series"},
                                    std::pair{capacitorSeries_, "Ca&pacitor series"},
                                    std::pair{resistorTolerance_, "R &tolerance"},
                                    std::pair{capacitorTolerance_, "C t&olerance"}}) {
        choicesRow->addWidget(captionFor(control, caption));
        choicesRow->addWidget(control);
        choicesRow->addSpacing(12);
        connect(control, &QComboBox::currentIndexChanged, this, &DesignWindow::recompute);
    }
    choicesRow->addStretch();

    builds_ = new QStandardItemModel(this);
    table_ = new QTableView(this);
    table_->setObjectName("builds");
    table_->setModel(builds_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &DesignWindow::showSelectedBuild);
    QLabel* tableCaption = captionFor(table_, "&Builds, best first");

    level_ = new ResponseChart(ResponseChart::Quantity::Level, this);
    level_->setObjectName("levelChart");
    level_->setAccessibleName("Level chart");
    phase_ = new ResponseChart(ResponseChart::Quantity::Phase, this);
    phase_->setObjectName("phaseChart");
    phase_->setAccessibleName("Phase chart");
    charts_ = new QTabWidget(this);
    charts_->setObjectName("charts");
    charts_->setAccessibleName("Charts");
    charts_->addTab(level_, "&Level");
    charts_->addTab(phase_, "P&hase");
    // Only the chart in view is drawn; the other catches up when its tab is chosen.
    connect(charts_, &QTabWidget::currentChanged, this, &DesignWindow::showSelectedBuild);

    readout_ = new QLabel(this);
    readout_->setObjectName("readout");
    readout_->setAccessibleName("Value under the pointer");
    for (ResponseChart* chart : {level_, phase_}) {
        connect(chart, &ResponseChart::curveHovered, readout_, &QLabel::setText);
    }
    status_ = new QLabel(this);
    status_->setObjectName("status");
    status_->setAccessibleName("Status");
    status_->setWordWrap(true);
    // Two lines high whatever it says, so that a new message does not lay the window out anew.
    status_->setMinimumHeight(2 * status_->fontMetrics().lineSpacing());
    status_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    copy_ = new QPushButton("&Copy", this);
    copy_->setObjectName("copy");
    saveNetlist_ = new QPushButton("Save &Netlist…", this);
    saveNetlist_->setObjectName("saveNetlist");
    saveChart_ = new QPushButton("Save Ch&art…", this);
    saveChart_->setObjectName("saveChart");
    connect(copy_, &QPushButton::clicked, this, &DesignWindow::copyTable);
    connect(saveNetlist_, &QPushButton::clicked, this, &DesignWindow::saveNetlist);
    connect(saveChart_, &QPushButton::clicked, this, &DesignWindow::saveChart);
    auto* actionsRow = new QHBoxLayout();
    actionsRow->addWidget(copy_);
    actionsRow->addWidget(saveNetlist_);
    actionsRow->addWidget(saveChart_);
    actionsRow->addStretch();

    auto* column = new QVBoxLayout(this);
    column->addLayout(choicesRow);
    column->addWidget(tableCaption);
    column->addWidget(table_);
    column->addWidget(charts_, 1);
    column->addWidget(readout_);
    column->addWidget(status_);
    column->addLayout(actionsRow);

    QWidget* const order[] = {resistorSeries_,
                              capacitorSeries_,
                              resistorTolerance_,
                              capacitorTolerance_,
                              table_,
                              charts_,
                              level_,
                              phase_,
                              copy_,
                              saveNetlist_,
                              saveChart_};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget::setTabOrder(order[i], order[i + 1]);
    }
}

void DesignWindow::followMainWindow(QWidget* mainWindow) {
    // Found by name and joined by signature, so that any kind of entry box serves.
    for (const char* name : {"Text1", "Text2", "Text3"}) {
        if (QWidget* box = mainWindow->findChild<QWidget*>(name)) {
            connect(box, SIGNAL(textChanged(QString)), this, SLOT(recompute()));
        }
    }
    for (const char* name : {"Check1", "Option1", "Option2"}) {
        if (QWidget* choice = mainWindow->findChild<QWidget*>(name)) {
            connect(choice, SIGNAL(toggled(bool)), this, SLOT(recompute()));
        }
    }
}

PartChoices DesignWindow::choices() const {
    return {calc::Series(resistorSeries_->currentData().toInt()),
            calc::Series(capacitorSeries_->currentData().toInt()),
            resistorTolerance_->currentData().toDouble(),
            capacitorTolerance_->currentData().toDouble()};
}

void DesignWindow::recompute() {
    ++generation_;
    design_ = designFor(inputs_(), choices());
    showDesign();
    selectBuild(0);
    if (!design_.builds().empty()) {
        startSpread();
    }
}

void DesignWindow::selectBuild(int row) {
    {
        // Drawn once below, whether the current row changes or not.
        const QSignalBlocker quiet(table_->selectionModel());
        table_->selectRow(row);
    }
    table_->viewport()->update();
    showSelectedBuild();
}

void DesignWindow::showDesign() {
    // The same columns and rows: new texts in place, which redraws only what changed.
    const bool sameShape =
        builds_->rowCount() == qsizetype(design_.rows.size()) &&
        builds_->columnCount() == design_.headings.size() && [this] {
            for (int column = 0; column < builds_->columnCount(); ++column) {
                if (builds_->horizontalHeaderItem(column)->text() != design_.headings[column]) {
                    return false;
                }
            }
            return true;
        }();
    if (sameShape) {
        for (int row = 0; row < builds_->rowCount(); ++row) {
            for (int column = 0; column < builds_->columnCount(); ++column) {
                builds_->item(row, column)->setText(design_.rows[std::size_t(row)][column]);
            }
        }
    } else {
        builds_->clear();
        builds_->setHorizontalHeaderLabels(design_.headings);
        for (const QStringList& cells : design_.rows) {
            QList<QStandardItem*> row;
            for (const QString& cell : cells) {
                auto* item = new QStandardItem(cell);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                row << item;
            }
            builds_->appendRow(row);
        }
        table_->resizeColumnsToContents();
    }
    const bool any = !design_.builds().empty();
    status_->setText(!design_.failure.isEmpty() ? design_.failure
                     : design_.hasSpread()      ? design_.summary
                                                : design_.summary + " (working out the spread…)");
    copy_->setEnabled(any);
    saveNetlist_->setEnabled(any);
    saveChart_->setEnabled(any);
}

void DesignWindow::startSpread() {
    if (spread_.isRunning()) {
        return;
    }
    spreadGeneration_ = generation_;
    spread_.setFuture(QtConcurrent::run(withSpread, design_));
}

void DesignWindow::takeSpread() {
    if (spreadGeneration_ != generation_) {
        if (!design_.builds().empty()) {
            startSpread();
        }
        return;
    }
    const int row = std::max(table_->currentIndex().row(), 0);
    design_ = spread_.result();
    showDesign();
    selectBuild(row);
}

void DesignWindow::showSelectedBuild() {
    const int row = table_->currentIndex().row();
    auto* chart = static_cast<ResponseChart*>(charts_->currentWidget());
    if (row < 0 || std::size_t(row) >= design_.builds().size()) {
        for (ResponseChart* each : {level_, phase_}) {
            each->clearCurves();
            each->setAccessibleDescription(QString());
        }
        return;
    }
    const BuildPicture picture = pictureOf(design_, std::size_t(row));
    const bool level = chart == level_;
    chart->showCurves(level ? picture.level : picture.phase, design_.targetHertz());
    for (ResponseChart* each : {level_, phase_}) {
        each->setAccessibleDescription(picture.description);
    }
}

void DesignWindow::copyTable() {
    QGuiApplication::clipboard()->setText(design_.tableText);
}

QString DesignWindow::askForFile(const QString& title, const QString& filters,
                                 const QString& suffix) {
    QFileDialog dialog(this, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters.split(";;"));
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

void DesignWindow::saveNetlist() {
    const int row = table_->currentIndex().row();
    if (row < 0) {
        return;
    }
    const QString path = askForFile("Save Netlist", "SPICE netlist (*.cir)", "cir");
    if (path.isEmpty()) {
        return;
    }
    QSaveFile file(path);
    const QByteArray text = netlistOf(design_, std::size_t(row)).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        QMessageBox::critical(
            this, "Error",
            QString("The netlist could not be written to %1: %2").arg(path, file.errorString()));
    }
}

void DesignWindow::saveChart() {
    const QString path = askForFile("Save Chart", "PNG image (*.png);;SVG drawing (*.svg)", "png");
    if (path.isEmpty()) {
        return;
    }
    auto* chart = static_cast<ResponseChart*>(charts_->currentWidget());
    bool written = false;
    if (path.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(chart->size());
        svg.setViewBox(chart->rect());
        svg.setTitle("Design: " + charts_->tabText(charts_->currentIndex()).remove('&'));
        svg.setDescription(chart->accessibleDescription());
        QPainter painter;
        written = painter.begin(&svg);
        if (written) {
            chart->render(&painter);
            written = painter.end();
        }
    } else {
        // At the window's scale: a screen scaled by 2 gives twice the pixels.
        written = chart->grab().save(path, "PNG");
    }
    if (!written) {
        QMessageBox::critical(this, "Error",
                              QString("The chart could not be written to %1.").arg(path));
    }
}

} // namespace ui
