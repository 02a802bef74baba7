// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/design_window.hpp"

#include "ui/design/announced_text.hpp"
#include "ui/design/board_pane.hpp"
#include "ui/design/board_spread_runner.hpp"
#include "ui/design/curve_math.hpp"
#include "ui/design/design_exports.hpp"
#include "ui/design/design_inputs_panel.hpp"
#include "ui/design/design_view_model.hpp"
#include "ui/design/quiet_labels.hpp"
#include "ui/design/response_chart.hpp"
#include "ui/design/safe_write.hpp"
#include "ui/design/spread_runner.hpp"

#include "calc/number_text.hpp"
#include "calc/results_text.hpp"
#include "calc/section_response.hpp"

#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {

constexpr calc::Series allSeries[] = {calc::Series::E6,  calc::Series::E12, calc::Series::E24,
                                      calc::Series::E48, calc::Series::E96, calc::Series::E192};
constexpr double tolerances[] = {0.1, 0.5, 1, 2, 5, 10};
// How long the spread waits for the window to draw the new builds before it starts anyway.
constexpr int spreadStartWithoutPaintMs = 50;
// The size the window asks for where the screen has room; less where it has not.
constexpr QSize preferredSize(1000, 800);
// What a window manager's frame and title bar take beyond the window's own size.
constexpr QSize frameAllowance(16, 48);
// Narrower than this, the window goes over the main window rather than beside it.
constexpr int usefulWidth = 800;
// The builds the table shows without scrolling: the five best and the one keeping the typed part.
constexpr int shownBuilds = 6;
// How many texts' widths the table keeps before it measures afresh.
constexpr qsizetype rememberedWidths = 4096;
// Below this height the table stands beside the charts rather than above them.
constexpr int besideBelowHeight = 740;

QString nameOf(calc::Series series) {
    const std::string_view name = calc::seriesName(series);
    // A string view need not end in a zero byte, so its length is passed along.
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// Each entry shows the series' name and carries its number as data. choices() turns the number
// back into a series, while the settings keep the name.
QComboBox* seriesChoice(QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (calc::Series series : allSeries) {
        box->addItem(nameOf(series), int(series));
    }
    return box;
}

QComboBox* toleranceChoice(QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (double percent : tolerances) {
        // The number itself is the entry's data, so nothing has to be parsed back out of a text
        // such as "0.5 %".
        box->addItem(QString::number(percent) + " %", percent);
    }
    return box;
}

// Chooses the entry with `data`, or keeps the current one when there is none such.
void choose(QComboBox* box, const QVariant& data) {
    const int index = box->findData(data);
    if (index >= 0) {
        box->setCurrentIndex(index);
    }
}

// A caption for a control: its access key opens the control, and screen readers name the
// control after it.
QLabel* captionFor(QWidget* control, const QString& text) {
    // The label becomes a sibling of the control, so the control needs its parent before this is
    // called.
    auto* label = new QLabel(text, control->parentWidget());
    label->setBuddy(control);
    // The access key's mark is not part of the spoken name: "Ca&pacitor series" becomes "Capacitor
    // series".
    control->setAccessibleName(QString(text).remove('&'));
    return label;
}

// What a column means, for its heading's tooltip.
QString explanationOf(const calc::DesignColumn& column, int draws) {
    using enum calc::ColumnFigure;
    const std::pair<calc::ColumnFigure, const char*> known[] = {
        {Resistor, "The resistor of each stage"},
        {Capacitor, "The capacitor of each stage"},
        {DoubledCapacitor,
         "The low pass's doubled capacitor: a standard value or two equal capacitors"},
        {DoubledResistor,
         "The high pass's doubled resistor: a standard value or two equal resistors"},
        {CapacitorPair, "A low-pass stage's feedback and ground capacitors, for Q1 or Q2"},
        {ResistorPair, "A high-pass stage's feedback and ground resistors, for Q1 or Q2"},
        {LowPassMinus6, "Where the low pass is 6.02 dB down, and how far that is from the target"},
        {HighPassMinus6,
         "Where the high pass is 6.02 dB down, and how far that is from the target"},
        {CrossingError, "The larger of the two −6 dB points' errors against the target"},
        {LowPassQ, "The Q of each low-pass stage"},
        {HighPassQ, "The Q of each high-pass stage"},
        {SumRipple, "How far the sum strays from flat, from a tenth to ten times the target"},
        {CrossingGap, "The gap between the high pass's and the low pass's −6 dB points"},
    };
    const char* unit = "";
    switch (calc::kindOf(column.figure)) {
    case calc::ColumnKind::Frequency:
        unit = ", in Hz";
        break;
    case calc::ColumnKind::Percent:
        unit = ", in % of the target";
        break;
    case calc::ColumnKind::Decibels:
        unit = ", in dB";
        break;
    case calc::ColumnKind::Part:
    case calc::ColumnKind::Q:
        break;
    }
    const QString heading = QString::fromStdString(column.heading);
    if (column.spread) {
        return QString("The 5th, 50th and 95th percentiles of %1 over %2 crossovers drawn "
                       "within the chosen tolerances%3")
            .arg(heading)
            .arg(draws)
            .arg(unit);
    }
    for (auto [figure, text] : known) {
        if (figure == column.figure) {
            return QString(text) + unit;
        }
    }
    return heading;
}

// A frame for a label whose text changes as the user types: the label's new size is taken up
// within the frame, and the window is not laid out anew for it each time.
QScrollArea* quietFrame(QLabel* label, QWidget* parent) {
    // The label's size policy, and its width if fixed, are read here once and given to the frame.
    // They have to be set on the label before this call; later changes to them do not reach the
    // frame.
    auto* frame = new QScrollArea(parent);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setWidgetResizable(true);
    frame->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The frame is only a wrapper around text, so the Tab key passes it by.
    frame->setFocusPolicy(Qt::NoFocus);
    frame->setWidget(label);
    frame->setSizePolicy(label->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    if (label->minimumWidth() == label->maximumWidth()) {
        frame->setFixedWidth(label->minimumWidth());
    }
    return frame;
}

// The spread panel's frame at its least: the panel's own least width and a scroll bar.
int leastSpreadWidth(const QLabel* panel, const QScrollArea* frame) {
    return panel->minimumWidth() + frame->verticalScrollBar()->sizeHint().width();
}

// Enter or Return on a push button presses it, as Space does.
class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true ends the key press here, so the button does not handle it a second time.
    // Other keys and other events go on to the button as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            auto* button = qobject_cast<QPushButton*>(watched);
            if (button != nullptr && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                // Shows the button going down and up, and then emits clicked() as a mouse click
                // would.
                button->animateClick();
                return true;
            }
        }
        return false;
    }
};

// Compares the parts alone. Figures worked out from them, such as the spread, may differ between
// two calculations of the same build, and it should still be recognised.
bool sameParts(const calc::CrossoverBuild& a, const calc::CrossoverBuild& b) {
    return a.ohms == b.ohms && a.farads == b.farads && a.doubleC == b.doubleC &&
           a.doubleR == b.doubleR;
}

} // namespace

DesignWindow::DesignWindow(QWidget* mainWindow, CalculationSource& inputs)
    : QMainWindow(nullptr)
    , inputs_(inputs) {
    setObjectName("design");
    // The mark shows changes not yet saved, of a design never saved too.
    setWindowTitle("Design[*]");
    setAccessibleName("Design");
    setWindowIcon(mainWindow->windowIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    buildFileMenu();
    buildKeys();
    restoreSettings();
    connect(inputsPanel_, &DesignInputsPanel::inputsChanged, this, &DesignWindow::recompute);
    spread_ = new SpreadRunner(this);
    connect(spread_, &SpreadRunner::spreadReady, this, &DesignWindow::takeSpread);
    boardSpread_ = new BoardSpreadRunner(this);
    connect(boardSpread_, &BoardSpreadRunner::spreadReady, this, &DesignWindow::takeBoardSpread);
    spreadStart_.setSingleShot(true);
    spreadStart_.setInterval(spreadStartWithoutPaintMs);
    for (ResponseChart* chart : {level_, phase_, sum_}) {
        chart->viewport()->installEventFilter(this);
    }
    table_->viewport()->installEventFilter(this);
    connect(&spreadStart_, &QTimer::timeout, this, [this] {
        spreadStart_.setInterval(spreadStartWithoutPaintMs);
        if (!design_.builds().empty() && !design_.hasSpread()) {
            spread_->start(design_);
        }
    });
    recompute();
    markUnchanged();
    placeOnScreen(mainWindow);
}

void DesignWindow::buildControls() {
    auto* content = new QWidget(this);
    setCentralWidget(content);
    resistorSeries_ = seriesChoice(content);
    resistorSeries_->setObjectName("resistorSeries");
    capacitorSeries_ = seriesChoice(content);
    capacitorSeries_->setObjectName("capacitorSeries");
    resistorTolerance_ = toleranceChoice(content);
    resistorTolerance_->setObjectName("resistorTolerance");
    capacitorTolerance_ = toleranceChoice(content);
    capacitorTolerance_->setObjectName("capacitorTolerance");
    const PartChoices start;
    choose(resistorSeries_, int(start.resistors));
    choose(capacitorSeries_, int(start.capacitors));
    choose(resistorTolerance_, start.resistorTolerancePercent);
    choose(capacitorTolerance_, start.capacitorTolerancePercent);

    inputsPanel_ = new DesignInputsPanel(inputs_, content);
    inputsPanel_->setObjectName("designInputs");
    // In the inputs' rows, which wrap where the window is narrow.
    for (auto [control, caption] : {std::pair{resistorSeries_, "&Resistor series"},
                                    std::pair{capacitorSeries_, "Ca&pacitor series"},
                                    std::pair{resistorTolerance_, "R &tolerance"},
                                    std::pair{capacitorTolerance_, "C t&olerance"}}) {
        inputsPanel_->addChoice(captionFor(control, caption), control);
        connect(control, &QComboBox::currentIndexChanged, this, &DesignWindow::recompute);
    }

    splitter_ = new QSplitter(Qt::Vertical, content);
    splitter_->setObjectName("splitter");
    splitter_->setChildrenCollapsible(false);

    auto* tablePane = new QWidget(splitter_);
    builds_ = new DesignViewModel(this);
    table_ = new QTableView(tablePane);
    table_->setObjectName("builds");
    table_->setModel(builds_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    // Rows of one line, measured once: re-measuring each row on every change is the table's
    // largest cost, and a cell never needs two lines.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    // The table scrolls: however long its cells, it never makes the window wider.
    table_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    // The five best builds and the one that keeps the typed part in view, whatever the scale.
    table_->setMinimumHeight(table_->horizontalHeader()->sizeHint().height() +
                             shownBuilds * table_->verticalHeader()->defaultSectionSize() +
                             table_->horizontalScrollBar()->sizeHint().height() +
                             2 * table_->frameWidth());
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &DesignWindow::showSelectedBuild);
    QLabel* tableCaption = captionFor(table_, "&Builds, best first");
    tableColumn_ = new QVBoxLayout(tablePane);
    QVBoxLayout* tableColumn = tableColumn_;
    tableColumn->setContentsMargins(0, 0, 0, 0);
    tableColumn->addWidget(tableCaption);
    tableColumn->addWidget(table_);

    auto* chartPane = new QWidget(splitter_);
    level_ = new ResponseChart(ResponseChart::Quantity::Level, chartPane);
    level_->setObjectName("levelChart");
    level_->setAccessibleName("Level chart");
    phase_ = new ResponseChart(ResponseChart::Quantity::Phase, chartPane);
    phase_->setObjectName("phaseChart");
    phase_->setAccessibleName("Phase chart");
    sum_ = new ResponseChart(ResponseChart::Quantity::Sum, chartPane);
    sum_->setObjectName("sumChart");
    sum_->setAccessibleName("Sum chart");
    charts_ = new QTabWidget(chartPane);
    charts_->setObjectName("charts");
    charts_->setAccessibleName("Charts");
    charts_->addTab(level_, "&Level");
    charts_->addTab(phase_, "P&hase");
    charts_->addTab(sum_, "&Sum");
    delay_ = new ResponseChart(ResponseChart::Quantity::Delay, chartPane);
    delay_->setObjectName("delayChart");
    delay_->setAccessibleName("Group delay chart");
    charts_->addTab(delay_, "&Group delay");
    // Only the chart in view is drawn; another catches up when its tab is chosen.
    connect(charts_, &QTabWidget::currentChanged, this, &DesignWindow::showSelectedBuild);

    spreadPanel_ = new LinesPanel(chartPane);
    spreadPanel_->setObjectName("spread");
    spreadPanel_->setAccessibleDescription("Spread of the selected build");
    // As wide as a spread of five-digit figures, so that the panel keeps its width as the
    // figures come and the charts are not laid out anew; wider only for figures longer still.
    spreadPanel_->setMinimumWidth(
        spreadPanel_->fontMetrics().horizontalAdvance("  -0000.000/-0000.000/-0000.000 Hz") + 12);
    chartRow_ = new QHBoxLayout(chartPane);
    chartRow_->setContentsMargins(0, 0, 0, 0);
    chartRow_->addWidget(charts_, 1);
    spreadFrame_ = quietFrame(spreadPanel_, chartPane);
    spreadFrame_->setFixedWidth(leastSpreadWidth(spreadPanel_, spreadFrame_));
    chartRow_->addWidget(spreadFrame_);
    splitter_->addWidget(tablePane);
    splitter_->addWidget(chartPane);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);

    readout_ = new QLabel(content);
    readout_->setObjectName("readout");
    readout_->setAccessibleDescription("Value under the pointer");
    // Two lines for every curve's value at the crosshair, whatever the window's width.
    readout_->setWordWrap(true);
    readout_->setFixedHeight(2 * readout_->fontMetrics().lineSpacing());
    readout_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    for (ResponseChart* chart : {level_, phase_, sum_, delay_}) {
        connect(chart, &ResponseChart::readoutChanged, readout_,
                [this](const QString& readout) { showAnnounced(readout_, readout); });
    }
    status_ = new StatusLine(content);
    status_->setObjectName("status");
    status_->setAccessibleDescription("Status");
    // Two lines high whatever it says, so that a new message does not lay the window out anew;
    // as wide as the window, never wider, whatever its words.

    copy_ = new QPushButton("&Copy", content);
    copy_->setObjectName("copy");
    saveNetlist_ = new QPushButton("Save &Netlist…", content);
    saveNetlist_->setObjectName("saveNetlist");
    saveChart_ = new QPushButton("Save Ch&art…", content);
    saveChart_->setObjectName("saveChart");
    exportCurves_ = new QPushButton("Export C&urves…", content);
    exportCurves_->setObjectName("exportCurves");
    connect(exportCurves_, &QPushButton::clicked, this, &DesignWindow::exportCurves);
    connect(copy_, &QPushButton::clicked, this, &DesignWindow::copyTable);
    connect(saveNetlist_, &QPushButton::clicked, this, &DesignWindow::saveNetlist);
    connect(saveChart_, &QPushButton::clicked, this, &DesignWindow::saveChart);
    auto* enter = new EnterPresses(this);
    // The status beside the actions, which leaves the charts the height of a row.
    auto* actionsRow = new QHBoxLayout();
    QScrollArea* statusFrame = quietFrame(status_, content);
    statusFrame->setFixedHeight(status_->minimumHeight() + 2);
    statusFrame->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    actionsRow->addWidget(statusFrame, 1);
    for (QPushButton* button : {copy_, saveNetlist_, saveChart_, exportCurves_}) {
        button->installEventFilter(enter);
        actionsRow->addWidget(button);
    }

    auto* column = new QVBoxLayout(content);
    column->addWidget(inputsPanel_);
    column->addWidget(splitter_, 1);
    boardPane_ = new BoardPane(content);
    boardPane_->setObjectName("boardPane");
    boardPane_->hide();
    // Queued: the board's tree is drawn anew for the choice, the line chosen with it.
    connect(boardPane_, &BoardPane::buildChosen, inputsPanel_, &DesignInputsPanel::chooseBuild,
            Qt::QueuedConnection);
    column->addWidget(boardPane_, 1);
    column->addWidget(readout_);
    column->addLayout(actionsRow);

    const QList<QWidget*> order = inputsPanel_->controls() +
                                  QList<QWidget*>{resistorSeries_,
                                                  capacitorSeries_,
                                                  resistorTolerance_,
                                                  capacitorTolerance_,
                                                  table_,
                                                  charts_,
                                                  level_,
                                                  phase_,
                                                  sum_,
                                                  delay_,
                                                  copy_,
                                                  saveNetlist_,
                                                  saveChart_,
                                                  exportCurves_} +
                                  boardPane_->controls();
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        QWidget::setTabOrder(order[i], order[i + 1]);
    }
}

void DesignWindow::buildKeys() {
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        // Closing this way passes through closeEvent(), so the settings are saved as they are with
        // the title bar's button.
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    }
}

void DesignWindow::placeOnScreen(QWidget* mainWindow) {
    QScreen* screen = mainWindow->screen();
    const QRect available = screen->availableGeometry();
    const QSize room = available.size() - frameAllowance;
    const QSize size = preferredSize.expandedTo(minimumSizeHint()).boundedTo(room);
    const QRect main = mainWindow->frameGeometry();
    const int rightRoom = available.right() - main.right() - frameAllowance.width();
    const int leftRoom = main.left() - available.left() - frameAllowance.width();
    const int lowestTop = available.bottom() + 1 - size.height() - frameAllowance.height();
    const int top = std::max(std::min(main.top(), lowestTop), available.top());
    if (restoreGeometry(QSettings().value("design/geometry").toByteArray())) {
        if (!available.contains(frameGeometry())) {
            resize(this->size().boundedTo(room));
            move(available.topLeft());
        }
    } else if (rightRoom >= size.width()) {
        resize(size);
        move(main.right() + 1, top);
    } else if (leftRoom >= size.width()) {
        resize(size);
        move(main.left() - size.width() - frameAllowance.width(), top);
    } else if (std::max(rightRoom, leftRoom) >= std::max(minimumSizeHint().width(), usefulWidth)) {
        // Narrower than it would like, but beside the main window still.
        const bool right = rightRoom >= leftRoom;
        const int width = right ? rightRoom : leftRoom;
        resize(width, size.height());
        move(right ? main.right() + 1 : main.left() - width - frameAllowance.width(), top);
    } else {
        // Whole on the screen, over part of the main window: the window needs no other. On the
        // side with more room, so that as much of the main window shows as can.
        resize(size);
        const bool right = rightRoom >= leftRoom;
        move(right ? available.right() + 1 - size.width() - frameAllowance.width()
                   : available.left(),
             top);
    }
    arrange();
}

void DesignWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    arrange();
}

void DesignWindow::arrange() {
    // A short window puts the table beside the charts, with the spread under it: stacked, the
    // charts would get too little of its height.
    const bool beside = height() < besideBelowHeight;
    const Qt::Orientation orientation = beside ? Qt::Horizontal : Qt::Vertical;
    if (splitter_->orientation() == orientation && arranged_) {
        return;
    }
    arranged_ = true;
    splitter_->setOrientation(orientation);
    if (beside) {
        tableColumn_->addWidget(spreadFrame_, 1);
        splitter_->setSizes({width() * 2 / 5, width() * 3 / 5});
    } else {
        chartRow_->addWidget(spreadFrame_);
    }
    // As narrow as the panel may be in its new place, then as wide as its lines there need.
    spreadFrame_->setFixedWidth(leastSpreadWidth(spreadPanel_, spreadFrame_));
    showSpreadOfSelected();
    // The legend where it takes the least from the plot.
    for (ResponseChart* chart : {level_, phase_, sum_, delay_}) {
        chart->chart()->legend()->setAlignment(beside ? Qt::AlignBottom : Qt::AlignRight);
        chart->fitLegend();
    }
}

void DesignWindow::restoreSettings() {
    const QSettings settings;
    // The boxes are already connected to recompute(), which would run for each one restored. The
    // constructor calculates once afterwards. The blocks last until this method returns.
    const QSignalBlocker quiet[] = {
        QSignalBlocker(resistorSeries_), QSignalBlocker(capacitorSeries_),
        QSignalBlocker(resistorTolerance_), QSignalBlocker(capacitorTolerance_)};
    for (auto [box, key] : {std::pair{resistorSeries_, "design/resistorSeries"},
                            std::pair{capacitorSeries_, "design/capacitorSeries"}}) {
        const QString name = settings.value(key).toString();
        const int index = box->findText(name);
        // A name that is not in the list, or no saved name at all, leaves the default chosen in
        // buildControls().
        if (index >= 0) {
            box->setCurrentIndex(index);
        }
    }
    for (auto [box, key] : {std::pair{resistorTolerance_, "design/resistorTolerance"},
                            std::pair{capacitorTolerance_, "design/capacitorTolerance"}}) {
        if (settings.contains(key)) {
            // Some settings stores hand numbers back as text. As a double the value can be
            // compared with the entries' data, and one that is no longer offered leaves the
            // default.
            choose(box, settings.value(key).toDouble());
        }
    }
    splitter_->restoreState(settings.value("design/splitter").toByteArray());
}

void DesignWindow::saveSettings() const {
    QSettings settings;
    settings.setValue("design/resistorSeries", resistorSeries_->currentText());
    settings.setValue("design/capacitorSeries", capacitorSeries_->currentText());
    settings.setValue("design/resistorTolerance", resistorTolerance_->currentData());
    settings.setValue("design/capacitorTolerance", capacitorTolerance_->currentData());
    settings.setValue("design/geometry", saveGeometry());
    settings.setValue("design/splitter", splitter_->saveState());
    // Closing: there is no status line left to say it in.
    settings.sync();
}

void DesignWindow::closeEvent(QCloseEvent* event) {
    if (!maySetAside()) {
        event->ignore();
        return;
    }
    saveSettings();
    // A spread still being worked out is of no use any more.
    spreadStart_.stop();
    spread_->stop();
    boardSpread_->stop();
    QMainWindow::closeEvent(event);
}

PartChoices DesignWindow::choices() const {
    // Reads back the data that seriesChoice() and toleranceChoice() gave the entries, in the order
    // of the fields of PartChoices.
    return {calc::Series(resistorSeries_->currentData().toInt()),
            calc::Series(capacitorSeries_->currentData().toInt()),
            resistorTolerance_->currentData().toDouble(),
            capacitorTolerance_->currentData().toDouble()};
}

// Gives -1 when nothing is selected or the table's row is beyond the current design, which can be
// replaced before the table is filled again. A row that is returned counts for both `rows` and
// builds().
int DesignWindow::selectedRow() const {
    const int row = table_->currentIndex().row();
    return row >= 0 && std::size_t(row) < design_.rows.size() ? row : -1;
}

void DesignWindow::recompute() {
    commandTold_ = false;
    if (inputsPanel_->ways() > 2) {
        recomputeBoard();
        return;
    }
    showBoardPane(false);
    boardInputs_.reset();
    boardSpread_->stop();
    // The old inputs' spread stops first, so that its threads leave the ranking below alone.
    spread_->stop();
    spreadFinal_ = false;
    const std::optional<calc::CrossoverBuild> selected =
        selectedRow() >= 0 ? std::optional(design_.builds()[std::size_t(selectedRow())])
                           : std::nullopt;
    const CalculationInputs inputs = inputsPanel_->inputs();
    // Builds only for what Calculate takes, and Calculate's message for what it refuses.
    const calc::Result<std::string> results = calc::calculateResultsText(
        inputs.entries(), inputs.alignment, inputs.section, inputs.separator());
    if (results.ok()) {
        design_ = designFor(inputs, choices());
    } else {
        design_ = Design();
        design_.failure = QString::fromStdString(calc::message(results.failure()));
    }
    showDesign();
    // The same build stays selected while it is listed.
    int row = 0;
    for (std::size_t i = 0; i < design_.builds().size() && selected; ++i) {
        if (sameParts(design_.builds()[i], *selected)) {
            row = int(i);
        }
    }
    selectBuild(row);
    // Started once the window has drawn what changed, since the spread's threads would slow
    // the drawing down; or soon, where nothing is drawn (a hidden window).
    if (!design_.builds().empty()) {
        spreadStart_.start();
    }
}

bool DesignWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && spreadStart_.isActive()) {
        // After this paint and the others of the same pass.
        spreadStart_.start(0);
    }
    return QMainWindow::eventFilter(watched, event);
}

void DesignWindow::selectBuild(int row) {
    const int before = table_->currentIndex().row();
    {
        // Shown once below, whether the current row changes or not.
        const QSignalBlocker quiet(table_->selectionModel());
        table_->selectRow(row);
    }
    // The view heard nothing of the selection: the rows it left and took are drawn again, and
    // only those; cells whose texts changed have been told so already.
    if (before != row) {
        for (const int each : {before, row}) {
            if (each >= 0) {
                table_->viewport()->update(0, table_->rowViewportPosition(each),
                                           table_->viewport()->width(), table_->rowHeight(each));
            }
        }
    }
    showSelectedBuild();
}

void DesignWindow::showDesign() {
    const QStringList& headings = design_.headings;
    const std::vector<QStringList>& rows = design_.rows;
    const std::vector<calc::DesignColumn>& columns = design_.columns;
    QStringList explanations;
    for (const calc::DesignColumn& column : columns) {
        explanations << explanationOf(column, calc::toleranceDraws);
    }
    // The notes come last, after the model's columns.
    for (qsizetype column = qsizetype(columns.size()); column < headings.size(); ++column) {
        explanations << "What to know about the build: a part outside the practical range, a "
                        "build that keeps the typed part";
    }
    const bool newTable =
        headings != builds_->headings() || builds_->rowCount() != int(rows.size());
    // The same columns and rows: only the cells whose text changed are redrawn.
    const QList<int> changed = builds_->setTable(headings, explanations, rows);
    if (newTable) {
        table_->resizeColumnsToContents();
    } else {
        widenColumns(changed);
    }
    const bool listed = !design_.builds().empty();
    // Builds that need parts nobody sells are listed for what they show, but not handed on.
    const bool any = std::any_of(design_.builds().begin(), design_.builds().end(),
                                 [](const calc::CrossoverBuild& build) { return build.practical; });
    const bool twelveDb = design_.model.request.alignment == calc::Alignment::TwelveDb;
    QString status = design_.summary;
    if (!design_.failure.isEmpty()) {
        status = design_.failure;
    } else if (!design_.hasSpread()) {
        status += " (working out the spread…).";
    } else if (!spreadFinal_) {
        status += QString(" (spread of the first %1 crossovers; working out %2…).")
                      .arg(design_.model.request.draws)
                      .arg(calc::toleranceDraws);
    } else {
        status += ".";
    }
    if (listed && !any) {
        status = QString("No build is practical: each needs a part outside %1 to %2 kOhms or %3 pF "
                         "to %4 µF, so none can be copied or saved.")
                     .arg(readableNumber(calc::practicalOhms.lowest / 1e3, 0),
                          readableNumber(calc::practicalOhms.highest / 1e3, 0),
                          readableNumber(calc::practicalFarads.lowest * 1e12, 0),
                          readableNumber(calc::practicalFarads.highest * 1e6, 0));
    } else if (any && twelveDb) {
        status += " High pass (inverted).";
    }
    setDesignStatus(status);
    status_->setToolTip((QStringList(status) + design_.notes).join('\n'));
    copy_->setEnabled(any);
    saveNetlist_->setEnabled(any);
    saveChart_->setEnabled(any);
    exportCurves_->setEnabled(any);
}

void DesignWindow::setStatus(const QString& text) {
    showAnnounced(status_, text);
}

void DesignWindow::tellOfCommand(const QString& text) {
    commandTold_ = true;
    setStatus(text);
}

void DesignWindow::setDesignStatus(const QString& text) {
    if (!commandTold_) {
        setStatus(text);
    }
}

void DesignWindow::takeSpread(const Design& design, bool final) {
    const int row = std::max(selectedRow(), 0);
    const bool sameTable = design.headings == builds_->headings();
    design_ = design;
    spreadFinal_ = final;
    showDesign();
    if (!sameTable || row >= int(design_.builds().size())) {
        selectBuild(row);
        return;
    }
    // The same builds with new figures: the curves stay, the panel changes, and the band once
    // the final figures come (the estimate's would be drawn only to be drawn again at once).
    showSpreadOfSelected();
    if (!final) {
        return;
    }
    picture_.level.bandBottom.clear();
    picture_.level.bandTop.clear();
    fillBand(picture_.level, design_.builds()[std::size_t(row)]);
    if (charts_->currentWidget() == sum_) {
        sum_->showBand(picture_.level.bandBottom, picture_.level.bandTop);
    }
    describeSum(picture_);
}

void DesignWindow::widenColumns(const QList<int>& columns) {
    // Wider where a new text needs it; never narrower, so nothing jumps. A cell measured as the
    // view measures one line of plain text (its text margins, the grid line, a pixel for the
    // rounding of the text's width), which is far cheaper than having the view lay out every
    // cell of the column again.
    const QFontMetrics metrics = table_->fontMetrics();
    const int margin = table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_);
    const int padding = 2 * (margin + 1) + (table_->showGrid() ? 1 : 0) + 1;
    // Each text measured once in the table's font: the same parts and figures come back as the
    // builds change with each key, and measuring one lays it out afresh.
    if (metrics != widthsMetrics_ || textWidths_.size() > rememberedWidths) {
        widthsMetrics_ = metrics;
        textWidths_.clear();
    }
    const auto widthOf = [this, &metrics](const QString& text) {
        auto known = textWidths_.constFind(text);
        if (known == textWidths_.cend()) {
            known = textWidths_.insert(text, metrics.horizontalAdvance(text));
        }
        return *known;
    };
    for (const int column : columns) {
        int widest = 0;
        for (int row = 0; row < builds_->rowCount(); ++row) {
            widest = std::max(widest, widthOf(builds_->index(row, column).data().toString()));
        }
        if (widest + padding > table_->columnWidth(column)) {
            table_->setColumnWidth(column, widest + padding);
        }
    }
}

void DesignWindow::showSelectedBuild() {
    updateModified();
    const int row = selectedRow();
    auto* chart = static_cast<ResponseChart*>(charts_->currentWidget());
    showSpreadOfSelected();
    if (row < 0) {
        for (ResponseChart* each : {level_, phase_, sum_, delay_}) {
            each->clearCurves();
            each->setAccessibleDescription(QString());
        }
        return;
    }
    picture_ = pictureOfSelected();
    const BuildPicture& picture = picture_;
    const double target = design_.targetHertz();
    chart->showCurves(curvesFor(chart, picture), target, highPassName());
    level_->setAccessibleDescription(crossingText());
    phase_->setAccessibleDescription(
        QString("At %1 Hz the low pass is at %2°, the high pass at %3°")
            .arg(readableNumber(target, 2), readableNumber(valueAt(picture.phase.low, target), 1),
                 readableNumber(valueAt(picture.phase.high, target), 1)));
    describeSum(picture);
}

void DesignWindow::describeSum(const BuildPicture& picture) {
    const double target = design_.targetHertz();
    QString sum =
        QString("Sum flat within %1").arg(cellOf(selectedRow(), calc::ColumnFigure::SumRipple));
    if (!picture.level.bandTop.isEmpty()) {
        sum += QString("; at %1 Hz, 90 % of crossovers from real parts lie between %2 and %3 dB")
                   .arg(readableNumber(target, 2),
                        readableNumber(valueAt(picture.level.bandBottom, target), 2),
                        readableNumber(valueAt(picture.level.bandTop, target), 2));
    }
    sum_->setAccessibleDescription(sum);
    delay_->setAccessibleDescription(
        QString("At %1 Hz the sum is delayed by %2 s")
            .arg(readableNumber(target, 2),
                 QString::number(valueAt(picture.delay.sum, target), 'g', 3)));
}

BuildPicture DesignWindow::pictureOfSelected() const {
    return pictureOf(design_, std::size_t(selectedRow()));
}

const ChartCurves& DesignWindow::curvesFor(const ResponseChart* chart,
                                           const BuildPicture& picture) const {
    return chart == phase_ ? picture.phase : chart == delay_ ? picture.delay : picture.level;
}

QString DesignWindow::highPassName() const {
    return calc::highPassInverted(design_.model.request.alignment) ? "High pass (inverted)"
                                                                   : "High pass";
}

QString DesignWindow::cellOf(int row, calc::ColumnFigure figure, bool spread) const {
    return row < 0 ? QString() : design_.cell(std::size_t(row), figure, spread);
}

QString DesignWindow::crossingText() const {
    const QString low = cellOf(selectedRow(), calc::ColumnFigure::LowPassMinus6);
    const QString high = cellOf(selectedRow(), calc::ColumnFigure::HighPassMinus6);
    return low == high
               ? QString("Low and high pass cross −6.02 dB at %1").arg(low)
               : QString("The low pass crosses −6.02 dB at %1, the high pass at %2").arg(low, high);
}

void DesignWindow::showSpreadOfSelected() {
    const int row = selectedRow();
    // Under the table, where the window is short, a line for each figure; beside the charts,
    // where it is narrow, the figures under their headings.
    const bool oneLine = splitter_->orientation() == Qt::Horizontal;
    QStringList lines;
    const auto add = [&lines, oneLine](const QString& heading, const QString& figures) {
        lines << (oneLine ? QStringList{heading + ' ' + figures} : QStringList{heading, figures});
    };
    if (row >= 0) {
        add(QString("Build %1, spread").arg(row + 1), "(5th/50th/95th percentiles)");
        for (const calc::DesignColumn& column : design_.columns) {
            if (column.spread) {
                add(QString::fromStdString(column.heading) + ":",
                    (oneLine ? "" : "  ") + cellOf(row, column.figure, true));
            }
        }
    }
    spreadPanel_->setText(lines.join('\n'));
    const int widest = spreadPanel_->widestLine();
    // Never narrower, so that nothing jumps as builds are chosen. Once shown, never wider than
    // the window has room for: a window at its least width would grow by itself as figures came.
    int needed = widest + 2 * spreadPanel_->margin() + 12 +
                 spreadFrame_->verticalScrollBar()->sizeHint().width();
    if (isVisible()) {
        needed = std::min(needed,
                          spreadFrame_->width() + std::max(0, width() - minimumSizeHint().width()));
    }
    if (needed > spreadFrame_->minimumWidth()) {
        spreadFrame_->setFixedWidth(needed);
    }
}

void DesignWindow::copyTable() {
    QGuiApplication::clipboard()->setMimeData(tableForClipboard(design_));
    tellOfCommand(
        QString("Copied %1 builds as tab-separated text and as a table.").arg(design_.rows.size()));
}

QString DesignWindow::askForFile(const QString& title, const QStringList& filters,
                                 const QString& name) {
    QSettings settings;
    QFileDialog dialog(this, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    const QString folder = settings.value("design/lastFolder").toString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        dialog.setDirectory(folder);
    }
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return pathWithSuffix(dialog.selectedFiles().constFirst(), filters,
                          dialog.selectedNameFilter());
}

QString DesignWindow::rememberFolder(const QString& path) {
    QSettings settings;
    settings.setValue("design/lastFolder", QFileInfo(path).absolutePath());
    return syncSettings(settings);
}

QString DesignWindow::syncSettings(QSettings& settings) {
    settings.sync();
    // Said once: every later write would fail the same way.
    if (settings.status() == QSettings::NoError || settingsFailureShown_) {
        return {};
    }
    settingsFailureShown_ = true;
    return QString(" The settings could not be written to %1.").arg(settings.fileName());
}

bool DesignWindow::writeFile(const QString& what, const QString& path, const QByteArray& bytes,
                             const QString& saved) {
    const QString why =
        bytes.isEmpty() ? QString("it could not be drawn") : writeWhole(path, bytes);
    if (!why.isEmpty()) {
        QMessageBox::critical(
            this, "Error", QString("The %1 could not be written to %2: %3.").arg(what, path, why));
        return false;
    }
    // Only a folder that took a file is offered again.
    tellOfCommand(saved + rememberFolder(path));
    return true;
}

void DesignWindow::saveNetlist() {
    if (boardInputs_) {
        saveBoardNetlist();
        return;
    }
    const int row = selectedRow();
    if (row < 0) {
        return;
    }
    const QString name = QString("lr%1-%2Hz-build%3.cir")
                             .arg(calc::dbPerOctave(design_.model.request.alignment))
                             .arg(readableNumber(design_.targetHertz(), 0))
                             .arg(row + 1);
    const QString path = askForFile("Save Netlist", {"SPICE netlist (*.cir)"}, name);
    if (path.isEmpty()) {
        return;
    }
    writeFile("netlist", path, netlistOf(design_, std::size_t(row)).toUtf8(),
              QString("Saved the netlist of build %1 to %2.").arg(row + 1).arg(path));
}

ChartPicture DesignWindow::pictureForFile() const {
    ChartPicture file;
    const int row = selectedRow();
    auto* chart = static_cast<ResponseChart*>(charts_->currentWidget());
    const BuildPicture picture = pictureOfSelected();
    file.quantity = chart->quantity();
    file.curves = curvesFor(chart, picture);
    file.targetHertz = design_.targetHertz();
    file.highPassName = highPassName();
    QStringList parts;
    const QStringList& cells = design_.rows[std::size_t(row)];
    // The model's columns, then the notes.
    const qsizetype figures = qsizetype(design_.columns.size());
    for (qsizetype column = 0; column < figures; ++column) {
        const QString cell = cells.value(column);
        if (!cell.isEmpty()) {
            parts << design_.headings[column] + " " + cell;
        }
    }
    const QString notes = cells.value(figures);
    const PartChoices chosen = choices();
    file.title = {QString("%1 of build %2, %3 dB/octave Linkwitz-Riley crossover at %4 Hz")
                      .arg(charts_->tabText(charts_->currentIndex()).remove('&'))
                      .arg(row + 1)
                      .arg(calc::dbPerOctave(design_.model.request.alignment))
                      .arg(readableNumber(file.targetHertz, 2)),
                  parts.join(", "),
                  QString("Resistors %1 at %2 %, capacitors %3 at %4 %")
                      .arg(nameOf(chosen.resistors))
                      .arg(chosen.resistorTolerancePercent)
                      .arg(nameOf(chosen.capacitors))
                      .arg(chosen.capacitorTolerancePercent)};
    if (!notes.isEmpty()) {
        file.title << "Notes: " + notes;
    }
    return file;
}

void DesignWindow::saveChart() {
    if (selectedRow() < 0) {
        return;
    }
    const QString png = "PNG image (*.png)";
    const QString svg = "SVG drawing (*.svg)";
    const QString name = QString("%1-build%2")
                             .arg(charts_->tabText(charts_->currentIndex()).remove('&').toLower())
                             .arg(selectedRow() + 1);
    const QString path = askForFile("Save Chart", {png, svg}, name);
    if (path.isEmpty()) {
        return;
    }
    // The suffix says the format, whichever filter was chosen.
    const ChartFormat format = QFileInfo(path).suffix().compare("svg", Qt::CaseInsensitive) == 0
                                   ? ChartFormat::Svg
                                   : ChartFormat::Png;
    writeFile("chart", path, renderChart(pictureForFile(), format),
              QString("Saved the chart to %1.").arg(path));
}

void DesignWindow::exportCurves() {
    if (boardInputs_) {
        exportBoardCurves();
        return;
    }
    const int row = selectedRow();
    if (row < 0) {
        return;
    }
    const QString path = askForFile("Export Curves", {"CSV table (*.csv)"},
                                    QString("curves-build%1.csv").arg(row + 1));
    if (path.isEmpty()) {
        return;
    }
    writeFile("curves", path, curvesCsv(pictureOfSelected(), highPassName()),
              QString("Saved the curves of build %1 to %2.").arg(row + 1).arg(path));
}

} // namespace ui
