// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/fonts.hpp"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

namespace ui {

namespace {

// Liberation Sans has Arial's widths, which run about 6% wider than MS Sans Serif's at this
// size; narrowed by that much it wraps every paragraph on the same words as the windows were
// laid out for. Liberation Mono shares Courier New's metrics as it is.
constexpr int substituteStretch = 94;

struct Family {
    QString name;
    bool substitute;
};

// The family itself where the system has it, else the first stand-in it has. Chosen once, so
// that no control pays for a search of the missing family.
Family chooseFamily(const QString& wanted, const QStringList& standIns) {
    if (QFontDatabase::hasFamily(wanted)) {
        return {wanted, false};
    }
    for (const QString& standIn : standIns) {
        if (QFontDatabase::hasFamily(standIn)) {
            return {standIn, true};
        }
    }
    return {wanted, false};
}

// Metric-close free faces of MS Sans Serif's look, best first.
QStringList sansStandIns() {
    return {"Liberation Sans", "Arimo", "Arial"};
}

const Family& sansFamily() {
    static const Family family = chooseFamily("MS Sans Serif", sansStandIns());
    return family;
}

const Family& monospaceFamily() {
    static const Family family = chooseFamily("Courier New", {"Liberation Mono", "Cousine"});
    return family;
}

} // namespace

QFont sansFont(FontSpec style) {
    const Family& family = sansFamily();
    QFont font(family.name);
    font.setPointSizeF(style.points);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    if (family.substitute) {
        font.setStretch(substituteStretch);
    }
    return font;
}

void useProportionalFaceEverywhere() {
    for (const QString& standIn : sansStandIns()) {
        if (QFontDatabase::hasFamily(standIn)) {
            QFont font = QApplication::font();
            font.setFamilies({standIn});
            QApplication::setFont(font);
            return;
        }
    }
}

QFont monospaceFont(double points, bool bold) {
    QFont font(monospaceFamily().name);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace ui
