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
constexpr TwipsRect tablePlace{120, 45, 2655, 3930};
constexpr TwipsRect explanationPlace{120, 4080, 2535, 1575};
// One pixel taller than the 375 twips it was drawn with, which cut the descenders of its second
// line.
constexpr TwipsRect capacitorNotePlace{120, 5760, 1695, 390};
constexpr TwipsRect closeButtonPlace{1800, 5760, 975, 375};
constexpr double tablePoints = 9.0;

const char* const explanationText =
    "Preferred Component Values are those which are 'standard' within a particular component "
    "range.  Those shown here are the most commonly available.  Only one decade is shown, this "
    "may be Ohms, 10's of Ohms, 100's of Ohms, k Ohms (or nF - NanoFarads), etc.";
const char* const capacitorNoteText = "Capacitors are most commonly E12 values.";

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

    tableBox_ = new QPlainTextEdit(this);
    tableBox_->setObjectName("Text1");
    tableBox_->setGeometry(toPixels(tablePlace));
    tableBox_->setFont(monospaceFont(tablePoints, true));
    tableBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tableBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableBox_->setTabChangesFocus(true);
    framePlainly(tableBox_);
    tableBox_->setAccessibleName("Preferred values table");

    paragraph(this, "Label1", explanationText, explanationPlace);
    paragraph(this, "Label2", capacitorNoteText, capacitorNotePlace);

    QPushButton* button = closeButton(this, closeButtonPlace);
    connect(button, &QPushButton::clicked, this, &PreferredWindow::close);

    // Close is the default button, also while the table has the focus: Enter adds no line.
    // Esc is the dialog's own cancel key.
    auto* enter = new EventFilter(EventFilter::Kind::EnterKey, this, [this](QWidget*) { close(); });
    enter->watch(tableBox_);
    QWidget::setTabOrder(tableBox_, button);

    fillTable();
    tableBox_->setFocus();
}

void PreferredWindow::fillTable() {
    // The box keeps its lines with LF; the table breaks them with CR LF.
    tableBox_->setPlainText(QString::fromStdString(calc::withLineFeeds(preferredValuesTable())));
}

} // namespace ui
