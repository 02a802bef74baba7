#include "ui/common/fonts.hpp"

#include <QFontInfo>
#include <QStringList>

namespace ui {

namespace {

const char* const sansFamily = "MS Sans Serif";
const char* const monospaceFamily = "Courier New";

// Liberation Sans has Arial's widths, which run about 6% wider than MS Sans Serif's at this
// size; narrowed by that much it wraps every paragraph on the same words as the windows were
// laid out for. Liberation Mono shares Courier New's metrics as it is.
constexpr int substituteStretch = 94;

void installSubstitutes() {
    static const bool installed = [] {
        QFont::insertSubstitutions(sansFamily, {"Liberation Sans", "Arimo", "Arial"});
        QFont::insertSubstitutions(monospaceFamily, {"Liberation Mono", "Cousine"});
        return true;
    }();
    (void)installed;
}

} // namespace

QFont sansFont(FontSpec spec) {
    installSubstitutes();
    QFont font(sansFamily);
    font.setPointSizeF(spec.points);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    if (QFontInfo(font).family() != sansFamily) {
        font.setStretch(substituteStretch);
    }
    return font;
}

QFont monospaceFont(double points, bool bold) {
    installSubstitutes();
    QFont font(monospaceFamily);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace ui
