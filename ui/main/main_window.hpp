// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/main/main_window_layout.hpp"

#include <QMainWindow>
#include <QPointer>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ui {

class EntryBox;
class PreferredWindow;
class VectorPicture;

// The calculator's main window, TWK_LR. All of its state lives in its controls: the entry
// texts, the filter choices, the results and the visible schematic.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

private slots:
    void onCommand1Click();
    void onCommand2Click();
    void onCheck1Click();
    void onOption1Click();
    void onOption2Click();
    void onText2Change();
    void onText3Change();
    void onLabel4Click();
    void onFileExitClick();
    void onHelpAboutClick();
    void onPrefClick();

private:
    using Control = main_layout::Control;

    void buildControls();
    void buildMenus();
    void buildRules();
    void connectHandlers();
    void buildTabOrder();
    void routeKeysAndMouse();

    template <typename Widget> Widget* place(Control control);
    Control controlOf(const QWidget* widget) const;

    // The window's commands.
    void calculate();
    void exitProgram();
    void openAbout();
    void openPreferredValues();

    // The handlers' shared steps.
    void applyEntryRule(EntryBox* changed, EntryBox* other, const char* message);
    void eraseEntry(QWidget* entry);
    void showHint(QWidget* control);
    void showOnly(VectorPicture* picture);
    void nameSchematics();
    void recalculateIfTwoFilled();
    void showError(const QString& text);

    std::array<QWidget*, main_layout::controls.size()> controls_{};
    EntryBox* text1_ = nullptr;
    EntryBox* text2_ = nullptr;
    EntryBox* text3_ = nullptr;
    QPlainTextEdit* text4_ = nullptr;
    QLineEdit* text5_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QRadioButton* option1_ = nullptr;
    QRadioButton* option2_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label7_ = nullptr;
    VectorPicture* lopass_ = nullptr;
    VectorPicture* hipass_ = nullptr;
    VectorPicture* lp12_ = nullptr;
    VectorPicture* hp12_ = nullptr;
    QPointer<PreferredWindow> preferred_;
};

} // namespace ui
