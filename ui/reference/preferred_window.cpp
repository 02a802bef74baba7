// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/reference/preferred_window.hpp"

#include "calc/results_text.hpp"
#include "ui/common/event_filters.hpp"
#include "ui/common/fonts.hpp"
#include "ui/common/icons.hpp"
#include "ui/common/twips.hpp"
#include "ui/common/window_style.hpp"
#include "ui/reference/preferred_table.hpp"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ui {

namespace {

// The window's layout, in twips from the top left of the client area.
constexpr TwipsSize clientArea{2865, 6210};
constexpr TwipsRect text1Place{120, 45, 2655, 3930};
constexpr TwipsRect label1Place{120, 4080, 2535, 1575};
// One pixel taller than the 375 twips it was drawn with, which cut the descenders of its second
// line.
constexpr TwipsRect label2Place{120, 5760, 1695, 390};
constexpr TwipsRect command1Place{1800, 5760, 975, 375};
constexpr double tablePoints = 9.0;

const char* const label1Text =
    "Preferred Component Values are those which are 'standard' within a particular component "
    "range.  Those shown here are the most commonly available.  Only one decade is shown, this "
    "may be Ohms, 10's of Ohms, 100's of Ohms, k Ohms (or nF - NanoFarads), etc.";
const char* const label2Text = "Capacitors are most commonly E12 values.";

QLabel* paragraph(QWidget* parent, const char* name, const char* text, TwipsRect place) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    label->setGeometry(toPixels(place));
    label->setFont(sansFont(windowFont));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

PreferredWindow::PreferredWindow(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("preferred");
    setWindowTitle("Preferred Values");
    setWindowIcon(unframedIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(toPixels(clientArea));
    paintWhite(this);

    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName("Text1");
    text1_->setGeometry(toPixels(text1Place));
    text1_->setFont(monospaceFont(tablePoints, true));
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1_->setTabChangesFocus(true);
    framePlainly(text1_);
    text1_->setAccessibleName("Preferred values table");

    paragraph(this, "Label1", label1Text, label1Place);
    paragraph(this, "Label2", label2Text, label2Place);

    auto* command1 = new QPushButton("Cl&ose", this);
    command1->setObjectName("Command1");
    command1->setGeometry(toPixels(command1Place));
    command1->setFont(sansFont(windowFont));
    command1->setDefault(true);
    connect(command1, &QPushButton::clicked, this, &PreferredWindow::onCommand1Click);

    // Close is the default button, also while the table has the focus: Enter adds no line.
    // Esc is the dialog's own cancel key.
    auto* enter =
        new EventFilter(EventFilter::Kind::EnterKey, this, [this](QWidget*) { onCommand1Click(); });
    enter->watch(text1_);
    QWidget::setTabOrder(text1_, command1);

    onLoad();
    text1_->setFocus();
}

void PreferredWindow::onLoad() {
    // The box keeps its lines with LF; the table breaks them with CR LF.
    text1_->setPlainText(QString::fromStdString(calc::withLineFeeds(preferredValuesTable())));
}

void PreferredWindow::onCommand1Click() {
    close();
}

} // namespace ui
