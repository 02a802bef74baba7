// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/main_window.hpp"

#include "calc/results_text.hpp"
#include "ui/common/event_filters.hpp"
#include "ui/common/fonts.hpp"
#include "ui/common/icons.hpp"
#include "ui/common/vector_picture.hpp"
#include "ui/common/window_style.hpp"
#include "ui/design/design_opener.hpp"
#include "ui/main/hints.hpp"
#include "ui/reference/about_window.hpp"
#include "ui/reference/preferred_window.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <type_traits>

namespace ui {

// The picture and the caption of one filter choice.
struct Schematic {
    main_layout::Control picture;
    const char* caption;
};

namespace {

using main_layout::Control;

// By alignment (24, then 12 dB/octave), then by section (low, then high pass). At start the
// caption is the layout's own, with a capital D; these are the captions of a chosen filter.
constexpr Schematic schematics[2][2] = {
    {{Control::lopass, "Circuit diagram of 24dB/Octave low pass filter"},
     {Control::hipass, "Circuit diagram of 24dB/Octave high pass filter"}},
    {{Control::lp12, "Circuit diagram of 12dB/Octave low pass filter"},
     {Control::hp12, "Circuit diagram of 12dB/Octave high pass filter"}},
};

const Schematic& schematicOf(calc::Alignment alignment, calc::Section section) {
    return schematics[alignment == calc::Alignment::TwelveDb][section == calc::Section::HighPass];
}

const char* const capacitanceGiven =
    "You have entered a preferred capacitance, you cannot enter both";
const char* const resistanceGiven =
    "You have entered a preferred resistance, you cannot enter both";

QColor rgb(const int (&channels)[3]) {
    return QColor(channels[0], channels[1], channels[2]);
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint) {
    setObjectName(main_layout::windowName);
    setWindowTitle(main_layout::windowTitle);
    setWindowIcon(programIcon());

    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setFixedSize(toPixels(main_layout::clientArea));
    paintWhite(client);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    buildControls();
    buildRules();
    buildMenus();
    buildTabOrder();
    connectCommands();
    routeKeysAndMouse();
    frequencyBox_->setFocus();
}

MainWindow::~MainWindow() {
    delete preferredWindow_;
}

template <main_layout::Control control> main_layout::WidgetFor<control>* MainWindow::place() {
    using Widget = main_layout::WidgetFor<control>;
    constexpr const main_layout::ControlRow& row = main_layout::row(control);
    Widget* widget = nullptr;
    if constexpr (std::is_same_v<Widget, VectorPicture>) {
        widget = new VectorPicture(QString(":/schematics/%1.svg").arg(row.name), Qt::white,
                                   centralWidget());
        widget->hide();
    } else {
        widget = new Widget(centralWidget());
    }
    if constexpr (requires { widget->setText(QString()); }) {
        widget->setText(QString::fromUtf8(row.text));
    }
    if constexpr (std::is_same_v<Widget, QLabel>) {
        widget->setWordWrap(true);
        widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    widget->setObjectName(row.name);
    widget->setGeometry(toPixels(row.place));
    // Set on every control: the platform may give buttons and boxes fonts of their own, which
    // a parent's font does not override.
    widget->setFont(sansFont(row.font));
    controls_[std::size_t(control)] = widget;
    return widget;
}

template <std::size_t... rows> void MainWindow::placeControls(std::index_sequence<rows...>) {
    (place<Control(rows)>(), ...);
}

template <main_layout::Control control>
main_layout::WidgetFor<control>* MainWindow::widget() const {
    // place<control>() made it as the class of its row's kind.
    return static_cast<main_layout::WidgetFor<control>*>(widget(control));
}

main_layout::Control MainWindow::controlOf(const QWidget* widget) const {
    const auto found = std::find(controls_.begin(), controls_.end(), widget);
    return Control(found - controls_.begin());
}

void MainWindow::buildControls() {
    // In table order, so that later rows lie above earlier ones as laid out.
    placeControls(std::make_index_sequence<main_layout::controls.size()>());
    frequencyBox_ = widget<Control::Text1>();
    resistanceBox_ = widget<Control::Text2>();
    capacitanceBox_ = widget<Control::Text3>();
    resultsBox_ = widget<Control::Text4>();
    hintLine_ = widget<Control::Text5>();
    calculateButton_ = widget<Control::Command1>();
    exitButton_ = widget<Control::Command2>();
    lowPassOption_ = widget<Control::Option1>();
    highPassOption_ = widget<Control::Option2>();
    twelveDbBox_ = widget<Control::Check1>();
    titleLabel_ = widget<Control::Label4>();
    schematicCaption_ = widget<Control::Label7>();

    // Calculate is the window's default button; the main window has no cancel button.
    calculateButton_->setDefault(true);
    lowPassOption_->setChecked(true);
    showSchematic(schematicOf(alignment(), section()));

    resultsBox_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    resultsBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resultsBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resultsBox_->setTabChangesFocus(true);
    framePlainly(resultsBox_);

    // Screen readers name each box by its caption.
    widget<Control::Label1>()->setBuddy(frequencyBox_);
    widget<Control::Label2>()->setBuddy(resistanceBox_);
    widget<Control::Label3>()->setBuddy(capacitanceBox_);
    widget<Control::Label5>()->setBuddy(resultsBox_);
    hintLine_->setAccessibleName("Hint");

    QPalette hintColours = hintLine_->palette();
    hintColours.setColor(QPalette::Base, rgb(main_layout::hintBackground));
    hintColours.setColor(QPalette::Text, rgb(main_layout::hintText));
    hintLine_->setPalette(hintColours);
}

void MainWindow::buildRules() {
    for (const main_layout::RuleRow& rule : main_layout::rules) {
        auto* line = new QFrame(centralWidget());
        line->setObjectName(rule.name);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        line->setLineWidth(1);
        QPalette black = line->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        line->setPalette(black);
        line->setGeometry(toPixels(rule.fromX), toPixels(rule.y), toPixels(rule.toX - rule.fromX),
                          1);
    }
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("file");
    QAction* fileExit = file->addAction("E&xit");
    fileExit->setObjectName("file_exit");
    connect(fileExit, &QAction::triggered, this, &MainWindow::exitProgram);

    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("help");
    QAction* helpAbout = help->addAction("&About");
    helpAbout->setObjectName("help_about");
    connect(helpAbout, &QAction::triggered, this, &MainWindow::openAbout);

    // A command of its own on the menu bar, with no menu under it.
    QAction* pref = menuBar()->addAction("&Preferred Values");
    pref->setObjectName("pref");
    connect(pref, &QAction::triggered, this, &MainWindow::openPreferredValues);

    QAction* design = menuBar()->addAction("&Design");
    design->setObjectName("design");
    connect(design, &QAction::triggered, this, &MainWindow::openDesign);
}

void MainWindow::buildTabOrder() {
    QWidget* const order[] = {frequencyBox_, resistanceBox_, capacitanceBox_, calculateButton_,
                              exitButton_,   lowPassOption_, highPassOption_, resultsBox_,
                              hintLine_,     twelveDbBox_};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget::setTabOrder(order[i], order[i + 1]);
    }
    // The option group is one tab stop: the selected button. The arrow keys move within it.
    const auto oneTabStop = [this] {
        lowPassOption_->setFocusPolicy(lowPassOption_->isChecked() ? Qt::StrongFocus
                                                                   : Qt::ClickFocus);
        highPassOption_->setFocusPolicy(highPassOption_->isChecked() ? Qt::StrongFocus
                                                                     : Qt::ClickFocus);
    };
    connect(lowPassOption_, &QRadioButton::toggled, this, oneTabStop);
    oneTabStop();
}

void MainWindow::connectCommands() {
    connect(calculateButton_, &QPushButton::clicked, this, &MainWindow::calculate);
    connect(exitButton_, &QPushButton::clicked, this, &MainWindow::exitProgram);
    connect(twelveDbBox_, &QCheckBox::clicked, this, &MainWindow::chooseFilter);
    connect(lowPassOption_, &QRadioButton::clicked, this, &MainWindow::chooseFilter);
    connect(highPassOption_, &QRadioButton::clicked, this, &MainWindow::chooseFilter);
    // textChanged, not textEdited: the rules hold for changes the program makes, too.
    connect(resistanceBox_, &QLineEdit::textChanged, this,
            [this] { applyEntryRule(resistanceBox_, capacitanceBox_, capacitanceGiven); });
    connect(capacitanceBox_, &QLineEdit::textChanged, this,
            [this] { applyEntryRule(capacitanceBox_, resistanceBox_, resistanceGiven); });
    // After the rules above, so that a follower reads the entries as the rules left them.
    for (QLineEdit* box : {frequencyBox_, resistanceBox_, capacitanceBox_}) {
        connect(box, &QLineEdit::textChanged, this, &MainWindow::inputsChanged);
    }
    // The two options change together; one of them says it.
    connect(lowPassOption_, &QRadioButton::toggled, this, &MainWindow::inputsChanged);
    connect(twelveDbBox_, &QCheckBox::toggled, this, &MainWindow::inputsChanged);
}

QMetaObject::Connection MainWindow::whenInputsChange(QObject* receiver,
                                                     std::function<void()> changed) {
    return connect(this, &MainWindow::inputsChanged, receiver, std::move(changed));
}

void MainWindow::routeKeysAndMouse() {
    // Enter presses the default button wherever the focus is, except on the Exit button, which
    // Enter presses itself.
    auto* enter = new EventFilter(EventFilter::Kind::EnterKey, this, [this](QWidget* focused) {
        if (focused == exitButton_) {
            exitProgram();
        } else {
            calculate();
        }
    });
    for (QWidget* control : std::initializer_list<QWidget*>{
             frequencyBox_, resistanceBox_, capacitanceBox_, resultsBox_, hintLine_,
             calculateButton_, exitButton_, lowPassOption_, highPassOption_, twelveDbBox_}) {
        enter->watch(control);
    }

    // A double-click empties the box as an edit, which Undo takes back.
    for (QLineEdit* box : {frequencyBox_, resistanceBox_, capacitanceBox_}) {
        auto* erase =
            new EventFilter(EventFilter::Kind::DoubleClick, box, [box](QWidget*) { box->clear(); });
        erase->watch(box);
    }

    auto* title =
        new EventFilter(EventFilter::Kind::Click, this, [this](QWidget*) { openAbout(); });
    title->watch(titleLabel_);

    auto* hints = new EventFilter(EventFilter::Kind::MouseMove, this,
                                  [this](QWidget* control) { showHint(control); });
    for (const HintRow& row : fixedHints) {
        hints->watch(widget(row.control));
    }
    hints->watch(twelveDbBox_);
}

calc::Alignment MainWindow::alignment() const {
    return twelveDbBox_->isChecked() ? calc::Alignment::TwelveDb : calc::Alignment::TwentyFourDb;
}

calc::Section MainWindow::section() const {
    return lowPassOption_->isChecked() ? calc::Section::LowPass : calc::Section::HighPass;
}

CalculationInputs MainWindow::calculationInputs() const {
    return {frequencyBox_->text().toUtf8(),
            resistanceBox_->text().toUtf8(),
            capacitanceBox_->text().toUtf8(),
            alignment(),
            section(),
            QLocale().decimalPoint().toUtf8()};
}

void MainWindow::setCalculationInputs(const CalculationInputs& inputs) {
    // The frequency last: the entry rule that empties a second part applies only beside a
    // frequency, and a design may hold R and C with the frequency computed.
    for (QLineEdit* box : {frequencyBox_, resistanceBox_, capacitanceBox_}) {
        box->clear();
    }
    resistanceBox_->setText(QString::fromUtf8(inputs.resistance));
    capacitanceBox_->setText(QString::fromUtf8(inputs.capacitance));
    frequencyBox_->setText(QString::fromUtf8(inputs.frequency));
    twelveDbBox_->setChecked(inputs.alignment == calc::Alignment::TwelveDb);
    (inputs.section == calc::Section::LowPass ? lowPassOption_ : highPassOption_)->setChecked(true);
    chooseFilter();
}

void MainWindow::calculate() {
    const CalculationInputs inputs = calculationInputs();
    const calc::Result<std::string> results = calc::calculateResultsText(
        inputs.entries(), inputs.alignment, inputs.section, inputs.separator());
    if (!results.ok()) {
        showError(QString::fromStdString(calc::message(results.failure())));
        return;
    }
    // The text box keeps its lines with LF; the results text breaks them with CR LF.
    resultsBox_->setPlainText(QString::fromStdString(calc::withLineFeeds(results.value())));
}

void MainWindow::exitProgram() {
    // The Design window closes with this one, or keeps both open when its design is kept.
    if (!close()) {
        return;
    }
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void MainWindow::openAbout() {
    AboutWindow about(this);
    about.exec();
}

void MainWindow::openDesignFile(const QString& path) {
    openDesignWindow(this, *this, path);
}

void MainWindow::openDesign() {
    openDesignWindow(this, *this);
}

void MainWindow::openPreferredValues() {
    // A closed window is deleted; one that is only waiting for that is replaced too.
    if (preferredWindow_ == nullptr || !preferredWindow_->isVisible()) {
        // No parent: the table may stay open, and keep the program running, after the main
        // window has been closed.
        preferredWindow_ = new PreferredWindow();
        preferredWindow_->show();
        return;
    }
    preferredWindow_->raise();
    preferredWindow_->activateWindow();
}

void MainWindow::chooseFilter() {
    const Schematic& chosen = schematicOf(alignment(), section());
    schematicCaption_->setText(chosen.caption);
    showSchematic(chosen);
    recalculateIfTwoFilled();
}

void MainWindow::showSchematic(const Schematic& schematic) {
    for (const auto& ofAlignment : schematics) {
        for (const Schematic& each : ofAlignment) {
            QWidget* picture = widget(each.picture);
            picture->setVisible(each.picture == schematic.picture);
            // Screen readers name the schematic by the caption above it.
            picture->setAccessibleName(schematicCaption_->text());
        }
    }
}

void MainWindow::recalculateIfTwoFilled() {
    // The same filled-entry count as the calculation's own.
    if (calc::filledEntryCount(calculationInputs().entries()) == 2) {
        calculate();
    }
}

void MainWindow::applyEntryRule(QLineEdit* changed, const QLineEdit* other, const char* message) {
    if (frequencyBox_->text().isEmpty()) {
        return;
    }
    if (!changed->text().isEmpty() && !other->text().isEmpty()) {
        // This runs inside the box's text change, so the error box's own event loop runs
        // before the box is emptied. Emptying it changes the text again and runs this rule
        // once more, which then finds nothing to do.
        showError(message);
        changed->clear();
    }
}

void MainWindow::showHint(QWidget* control) {
    if (const auto hint = hintFor(controlOf(control), twelveDbBox_->isChecked())) {
        hintLine_->setText(QString::fromUtf8(*hint));
    }
}

void MainWindow::showError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, "Error", text, QMessageBox::Ok, this);
    // Read out with its message, not only its caption.
    box.setAccessibleName("Error");
    box.setAccessibleDescription(text);
    box.exec();
}

} // namespace ui
