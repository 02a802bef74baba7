// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/main_window.hpp"

#include "calc/results_text.hpp"
#include "ui/common/entry_box.hpp"
#include "ui/common/event_filters.hpp"
#include "ui/common/fonts.hpp"
#include "ui/common/icons.hpp"
#include "ui/common/vector_picture.hpp"
#include "ui/common/window_style.hpp"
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

namespace {

using main_layout::Control;

const char* const captionStart = "Circuit diagram of ";
const char* const captionEnd = " pass filter";
const char* const caption24Low = "Circuit diagram of 24dB/Octave low pass filter";
const char* const caption24High = "Circuit diagram of 24dB/Octave high pass filter";
const char* const caption12Low = "Circuit diagram of 12dB/Octave low pass filter";
const char* const caption12High = "Circuit diagram of 12dB/Octave high pass filter";

const char* const capacitanceGiven =
    "You have entered a preferred capacitance, you cannot enter both";
const char* const resistanceGiven =
    "You have entered a preferred resistance, you cannot enter both";

QColor rgb(const int (&channels)[3]) {
    return QColor(channels[0], channels[1], channels[2]);
}

// The entry texts as the calculation reads them.
struct EntryTexts {
    QByteArray frequency;
    QByteArray resistance;
    QByteArray capacitance;

    static EntryTexts of(const EntryBox* frequency, const EntryBox* resistance,
                         const EntryBox* capacitance) {
        return {frequency->text().toUtf8(), resistance->text().toUtf8(),
                capacitance->text().toUtf8()};
    }

    calc::Entries view() const {
        return {{frequency.constData(), std::size_t(frequency.size())},
                {resistance.constData(), std::size_t(resistance.size())},
                {capacitance.constData(), std::size_t(capacitance.size())}};
    }
};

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
    connectHandlers();
    routeKeysAndMouse();
    text1_->setFocus();
}

MainWindow::~MainWindow() {
    delete preferred_;
}

template <typename Widget> Widget* MainWindow::place(Control control) {
    const main_layout::ControlRow& row = main_layout::row(control);
    Widget* widget = nullptr;
    if constexpr (std::is_same_v<Widget, VectorPicture>) {
        widget = new VectorPicture(QString(":/schematics/%1.svg").arg(row.name), Qt::white,
                                   centralWidget());
    } else {
        widget = new Widget(centralWidget());
    }
    widget->setObjectName(row.name);
    widget->setGeometry(toPixels(row.place));
    // Set on every control: the platform may give buttons and boxes fonts of their own, which
    // a parent's font does not override.
    widget->setFont(sansFont(row.font));
    if constexpr (requires { widget->setText(QString()); }) {
        widget->setText(QString::fromUtf8(row.text));
    }
    controls_[std::size_t(control)] = widget;
    return widget;
}

void MainWindow::buildControls() {
    for (const main_layout::ControlRow& row : main_layout::controls) {
        switch (row.kind) {
        case main_layout::Kind::Label: {
            auto* label = place<QLabel>(row.control);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            break;
        }
        case main_layout::Kind::EntryBox:
            place<EntryBox>(row.control);
            break;
        case main_layout::Kind::LineEdit:
            place<QLineEdit>(row.control);
            break;
        case main_layout::Kind::TextBox:
            place<QPlainTextEdit>(row.control);
            break;
        case main_layout::Kind::PushButton:
            place<QPushButton>(row.control);
            break;
        case main_layout::Kind::OptionButton:
            place<QRadioButton>(row.control);
            break;
        case main_layout::Kind::CheckBox:
            place<QCheckBox>(row.control);
            break;
        case main_layout::Kind::Picture:
            place<VectorPicture>(row.control)->hide();
            break;
        }
    }
    const auto at = [this](Control control) { return controls_[std::size_t(control)]; };
    text1_ = static_cast<EntryBox*>(at(Control::Text1));
    text2_ = static_cast<EntryBox*>(at(Control::Text2));
    text3_ = static_cast<EntryBox*>(at(Control::Text3));
    text4_ = static_cast<QPlainTextEdit*>(at(Control::Text4));
    text5_ = static_cast<QLineEdit*>(at(Control::Text5));
    command1_ = static_cast<QPushButton*>(at(Control::Command1));
    command2_ = static_cast<QPushButton*>(at(Control::Command2));
    option1_ = static_cast<QRadioButton*>(at(Control::Option1));
    option2_ = static_cast<QRadioButton*>(at(Control::Option2));
    check1_ = static_cast<QCheckBox*>(at(Control::Check1));
    label4_ = static_cast<QLabel*>(at(Control::Label4));
    label7_ = static_cast<QLabel*>(at(Control::Label7));
    lopass_ = static_cast<VectorPicture*>(at(Control::lopass));
    hipass_ = static_cast<VectorPicture*>(at(Control::hipass));
    lp12_ = static_cast<VectorPicture*>(at(Control::lp12));
    hp12_ = static_cast<VectorPicture*>(at(Control::hp12));

    // Calculate is the window's default button; the main window has no cancel button.
    command1_->setDefault(true);
    option1_->setChecked(true);
    lopass_->show();

    text4_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text4_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text4_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text4_->setTabChangesFocus(true);
    framePlainly(text4_);

    // Screen readers name each box by its caption, and the schematic by the caption above it.
    const auto caption = [&at](Control control) { return static_cast<QLabel*>(at(control)); };
    caption(Control::Label1)->setBuddy(text1_);
    caption(Control::Label2)->setBuddy(text2_);
    caption(Control::Label3)->setBuddy(text3_);
    caption(Control::Label5)->setBuddy(text4_);
    text5_->setAccessibleName("Hint");
    nameSchematics();

    QPalette hintColours = text5_->palette();
    hintColours.setColor(QPalette::Base, rgb(main_layout::hintBackground));
    hintColours.setColor(QPalette::Text, rgb(main_layout::hintText));
    text5_->setPalette(hintColours);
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
    connect(fileExit, &QAction::triggered, this, &MainWindow::onFileExitClick);

    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("help");
    QAction* helpAbout = help->addAction("&About");
    helpAbout->setObjectName("help_about");
    connect(helpAbout, &QAction::triggered, this, &MainWindow::onHelpAboutClick);

    // A command of its own on the menu bar, with no menu under it.
    QAction* pref = menuBar()->addAction("&Preferred Values");
    pref->setObjectName("pref");
    connect(pref, &QAction::triggered, this, &MainWindow::onPrefClick);
}

void MainWindow::buildTabOrder() {
    const QWidget* const order[] = {text1_,   text2_,   text3_, command1_, command2_,
                                    option1_, option2_, text4_, text5_,    check1_};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget::setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));
    }
    // The option group is one tab stop: the selected button. The arrow keys move within it.
    const auto oneTabStop = [this] {
        option1_->setFocusPolicy(option1_->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        option2_->setFocusPolicy(option2_->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    connect(option1_, &QRadioButton::toggled, this, oneTabStop);
    oneTabStop();
}

void MainWindow::connectHandlers() {
    connect(command1_, &QPushButton::clicked, this, &MainWindow::onCommand1Click);
    connect(command2_, &QPushButton::clicked, this, &MainWindow::onCommand2Click);
    connect(check1_, &QCheckBox::clicked, this, &MainWindow::onCheck1Click);
    connect(option1_, &QRadioButton::clicked, this, &MainWindow::onOption1Click);
    connect(option2_, &QRadioButton::clicked, this, &MainWindow::onOption2Click);
    // textChanged, not textEdited: the rules hold for changes the program makes, too.
    connect(text2_, &EntryBox::textChanged, this, &MainWindow::onText2Change);
    connect(text3_, &EntryBox::textChanged, this, &MainWindow::onText3Change);
}

void MainWindow::routeKeysAndMouse() {
    // Enter presses the default button wherever the focus is, except on the Exit button, which
    // Enter presses itself.
    auto* enter = new EventFilter(EventFilter::Kind::EnterKey, this, [this](QWidget* focused) {
        if (focused == command2_) {
            onCommand2Click();
        } else {
            onCommand1Click();
        }
    });
    for (QWidget* widget :
         std::initializer_list<QWidget*>{text1_, text2_, text3_, text4_, text5_, command1_,
                                         command2_, option1_, option2_, check1_}) {
        enter->watch(widget);
    }

    auto* erase = new EventFilter(EventFilter::Kind::DoubleClick, this,
                                  [this](QWidget* entry) { eraseEntry(entry); });
    for (EntryBox* entry : {text1_, text2_, text3_}) {
        erase->watch(entry);
    }

    auto* title =
        new EventFilter(EventFilter::Kind::Click, this, [this](QWidget*) { onLabel4Click(); });
    title->watch(label4_);

    auto* hints = new EventFilter(EventFilter::Kind::MouseMove, this,
                                  [this](QWidget* control) { showHint(control); });
    for (const HintRow& row : fixedHints) {
        hints->watch(controls_[std::size_t(row.control)]);
    }
    hints->watch(check1_);
}

main_layout::Control MainWindow::controlOf(const QWidget* widget) const {
    const auto found = std::find(controls_.begin(), controls_.end(), widget);
    return Control(found - controls_.begin());
}

void MainWindow::onCommand1Click() {
    calculate();
}

void MainWindow::onCommand2Click() {
    exitProgram();
}

void MainWindow::onFileExitClick() {
    exitProgram();
}

void MainWindow::onHelpAboutClick() {
    openAbout();
}

void MainWindow::onLabel4Click() {
    openAbout();
}

void MainWindow::onPrefClick() {
    openPreferredValues();
}

void MainWindow::calculate() {
    const EntryTexts texts = EntryTexts::of(text1_, text2_, text3_);
    const calc::Alignment alignment =
        check1_->isChecked() ? calc::Alignment::TwelveDb : calc::Alignment::TwentyFourDb;
    const calc::Section section =
        option1_->isChecked() ? calc::Section::LowPass : calc::Section::HighPass;
    const QByteArray separator = QLocale().decimalPoint().toUtf8();

    const calc::Result<std::string> results = calc::calculateResultsText(
        texts.view(), alignment, section, {separator.constData(), std::size_t(separator.size())});
    if (!results.ok()) {
        showError(QString::fromStdString(calc::message(results.failure())));
        return;
    }
    // The text box keeps its lines with LF; the results text breaks them with CR LF.
    text4_->setPlainText(QString::fromStdString(calc::withLineFeeds(results.value())));
}

void MainWindow::exitProgram() {
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void MainWindow::openAbout() {
    AboutWindow about(this);
    about.exec();
}

void MainWindow::openPreferredValues() {
    // A closed window is deleted; one that is only waiting for that is replaced too.
    if (preferred_ == nullptr || !preferred_->isVisible()) {
        // No parent: the table may stay open, and keep the program running, after the main
        // window has been closed.
        preferred_ = new PreferredWindow();
        preferred_->show();
        return;
    }
    preferred_->raise();
    preferred_->activateWindow();
}

void MainWindow::onCheck1Click() {
    const auto append = [this](const char* piece) {
        label7_->setText(label7_->text() + QString::fromUtf8(piece));
    };
    label7_->setText(captionStart);
    if (check1_->isChecked()) {
        lopass_->hide();
        hipass_->hide();
        if (option1_->isChecked()) {
            lp12_->show();
            hp12_->hide();
            append("12dB/Octave low");
        } else {
            hp12_->show();
            lp12_->hide();
            append("12dB/Octave high");
        }
    } else {
        lp12_->hide();
        hp12_->hide();
        if (option1_->isChecked()) {
            lopass_->show();
            hipass_->hide();
            append("24dB/Octave low");
        } else {
            lopass_->hide();
            hipass_->show();
            append("24dB/Octave high");
        }
    }
    append(captionEnd);
    nameSchematics();
    recalculateIfTwoFilled();
}

void MainWindow::onOption1Click() {
    const bool twelve = check1_->isChecked();
    showOnly(twelve ? lp12_ : lopass_);
    label7_->setText(twelve ? caption12Low : caption24Low);
    nameSchematics();
    recalculateIfTwoFilled();
}

void MainWindow::onOption2Click() {
    const bool twelve = check1_->isChecked();
    showOnly(twelve ? hp12_ : hipass_);
    label7_->setText(twelve ? caption12High : caption24High);
    nameSchematics();
    recalculateIfTwoFilled();
}

void MainWindow::nameSchematics() {
    for (VectorPicture* view : {lopass_, hipass_, lp12_, hp12_}) {
        view->setAccessibleName(label7_->text());
    }
}

void MainWindow::showOnly(VectorPicture* picture) {
    for (VectorPicture* view : {lopass_, hipass_, lp12_, hp12_}) {
        view->setVisible(view == picture);
    }
}

void MainWindow::recalculateIfTwoFilled() {
    // The same filled-entry count as the calculation's own.
    if (calc::filledEntryCount(EntryTexts::of(text1_, text2_, text3_).view()) == 2) {
        calculate();
    }
}

void MainWindow::onText2Change() {
    applyEntryRule(text2_, text3_, capacitanceGiven);
}

void MainWindow::onText3Change() {
    applyEntryRule(text3_, text2_, resistanceGiven);
}

void MainWindow::applyEntryRule(EntryBox* changed, EntryBox* other, const char* message) {
    if (text1_->text().isEmpty()) {
        return;
    }
    if (!changed->text().isEmpty() && !other->text().isEmpty()) {
        showError(message);
        // Emptying the box runs this rule again, which then finds nothing to do.
        changed->clear();
    }
}

void MainWindow::eraseEntry(QWidget* entry) {
    static_cast<EntryBox*>(entry)->clear();
}

void MainWindow::showHint(QWidget* control) {
    if (const auto hint = hintFor(controlOf(control), check1_->isChecked())) {
        text5_->setText(QString::fromUtf8(*hint));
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
