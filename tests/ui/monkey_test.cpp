// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded run of random user actions on the real main window. After each action the window
// must hold what the action and the window's rules imply. A failing run prints its seed and the
// shortest list of actions found that still fails.
#include "calc/results_text.hpp"
#include "modal_watcher.hpp"
#include "tests/support/results_shape.hpp"
#include "ui/main/hints.hpp"
#include "ui/main/main_window.hpp"
#include "waiting.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Plays a random list of actions on a ui::MainWindow through QTest and keeps a Model of what the
// window should then show. randomActions() turns a seed into the list; for each action,
// Monkey::perform() sends the input and then applies the same change to the model, and
// Monkey::check() compares the two. Error boxes are closed by a ModalWatcher, whose count of them
// is part of the comparison. When a run fails, shortestFailing() replays ever smaller lists, each
// on a window of its own, because the model describes a window that has just been opened.
enum class Kind {
    Type,        // typed into an entry box, one key at a time
    Paste,       // pasted into an entry box
    Backspace,   // the last character of an entry box deleted
    DoubleClick, // an entry box double-clicked
    ClickCheck1, // the alignment box clicked
    SpaceCheck1, // the alignment box toggled with Space
    ClickOption, // an option button clicked (target 1 or 2)
    ArrowOption, // the other option chosen with an arrow key
    Enter,       // Enter pressed in a control (target indexes enterTargets)
    ClickCommand1,
    TypeOver,  // characters selected inside an entry box with the keyboard, then typed over
    MouseMove, // the pointer moved to a point of the client area
};

// Action::target indexes this list for Kind::Enter. "Option" is not an object name: perform()
// turns it into Option1 or Option2, whichever is selected at that moment.
const char* const enterTargets[] = {"Text1", "Text2",  "Text3",    "Text4",
                                    "Text5", "Check1", "Command1", "Option"};

// One step of a run. Which fields count depends on the kind; the others keep their defaults. The
// action holds no pointer to a window, so the same list can be replayed on another one.
struct Action {
    Kind kind = Kind::Type;
    int target = 0;
    QString text;
    QPoint point;
    int from = 0;   // TypeOver: the characters passed with the arrow key
    int length = 0; // and those then selected

    // Gives the line printed in a failure report. Long texts are cut, since a paste can run to
    // thousands of characters; its full size is printed beside the excerpt.
    std::string describe() const {
        std::ostringstream out;
        switch (kind) {
        case Kind::Type:
            out << "type into Text" << target << " \"" << text.left(40).toStdString() << '"';
            break;
        case Kind::Paste:
            out << "paste " << text.size() << " characters into Text" << target << " (\""
                << text.left(20).toStdString() << "...\")";
            break;
        case Kind::Backspace:
            out << "backspace in Text" << target;
            break;
        case Kind::DoubleClick:
            out << "double-click Text" << target;
            break;
        case Kind::ClickCheck1:
            out << "click Check1";
            break;
        case Kind::SpaceCheck1:
            out << "Space on Check1";
            break;
        case Kind::ClickOption:
            out << "click Option" << target;
            break;
        case Kind::ArrowOption:
            out << "arrow key in the option group";
            break;
        case Kind::Enter:
            out << "Enter in " << enterTargets[target];
            break;
        case Kind::ClickCommand1:
            out << "click Calculate";
            break;
        case Kind::TypeOver:
            out << "select " << length << " characters after the first " << from << " of Text"
                << target << " and type \"" << text.toStdString() << '"';
            break;
        case Kind::MouseMove:
            out << "move the mouse to " << point.x() << ", " << point.y();
            break;
        }
        return out.str();
    }
};

// Characters a user may type or paste: number syntax, letters, blanks and a few non-ASCII
// digits, separators and symbols.
const QString alphabet = QString::fromUtf8("0123456789012345.,-+eE  xk\u00b5\u03a9\u00e9\u066b"
                                           "\u0661\uff11\u2212");

// Picks each character independently from the alphabet. The digits 0 to 5 stand there twice and so
// come up twice as often as 6 to 9. Each symbol in it is a single QChar, so picking by index
// cannot split one.
QString randomText(std::mt19937_64& random, int length) {
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    QString text;
    for (int i = 0; i < length; ++i) {
        text += alphabet[pick(random)];
    }
    return text;
}

// Draws all choices from one generator, so a seed and a count give the same list again with the
// same standard library. An added, removed or reordered draw changes the actions that follow it
// for every seed.
std::vector<Action> randomActions(std::uint64_t seed, int count) {
    std::mt19937_64 random(seed);
    const auto below = [&random](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };
    std::vector<Action> actions;
    actions.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        Action action;
        // MouseMove has to stay the last enumerator, because its value sets the range of the draw:
        // 11 + 1 gives kinds 0 to 11.
        action.kind = Kind(below(int(Kind::MouseMove) + 1));
        switch (action.kind) {
        case Kind::Type:
            action.target = 1 + below(3);
            action.text = randomText(random, 1 + below(5));
            break;
        case Kind::Paste: {
            action.target = 1 + below(3);
            // Now and then a long paste.
            const int length = below(20) == 0 ? 2000 + below(20000) : 1 + below(12);
            // The length is 1 to 12 characters, or 2000 to 21999 for about one paste in twenty.
            action.text = randomText(random, length);
            break;
        }
        case Kind::Backspace:
        case Kind::DoubleClick:
            action.target = 1 + below(3);
            break;
        case Kind::TypeOver:
            action.target = 1 + below(3);
            // The start is 0 to 7 and the length 0 to 3, so the selection may be empty or reach
            // past the end of a short text; perform() clamps both for the model.
            action.from = below(8);
            action.length = below(4);
            action.text = randomText(random, 1);
            break;
        case Kind::ClickOption:
            action.target = 1 + below(2);
            break;
        case Kind::Enter:
            action.target = below(int(std::size(enterTargets)));
            break;
        case Kind::MouseMove:
            action.point = QPoint(below(422), below(415));
            break;
        default:
            break;
        }
        actions.push_back(std::move(action));
    }
    return actions;
}

// What the window should show, worked out from the actions alone.
struct Model {
    QString entries[3];
    bool twelve = false;
    bool low = true;
    // Goes true at the first choice of alignment or section and stays so. The caption the window
    // starts with is worded differently from the later ones, even for the same choice.
    bool captionChanged = false;
    // The last successful calculation. A failed one, or a later edit of the entries, leaves it
    // standing.
    QString results;
    QString hint;
    // Counts every error box since the window opened, to match the watcher's list, which only
    // grows.
    std::size_t errorBoxes = 0;
    QPoint pointer{415, 100};
};

// Runs actions on a fresh window; returns the first mismatch, or nothing.
class Monkey {
public:
    // The watcher is set to answer every box before the first action, since an unanswered error
    // box would block the run inside that action. The pointer is moved to the place the model
    // starts with, so that both agree before the first hint is expected.
    Monkey()
        : window_(std::make_unique<ui::MainWindow>()) {
        watcher_.answerEveryMessageBox();
        watcher_.setPollInterval(1);
        window_->show();
        window_->activateWindow();
        (void)waitUntilActive(window_.get());
        // The pointer may stand anywhere from an earlier run: start it on the bare background.
        QTest::mouseMove(window_->centralWidget(), model_.pointer);
    }

    // The window goes first and the pending events are then processed, while watcher_ still
    // exists; the next Monkey starts after that.
    ~Monkey() {
        QApplication::closeAllWindows();
        window_.reset();
        QTest::qWait(0);
    }

    // Stops at the first mismatch, because from there on the model and the window have parted and
    // later differences would say little. Steps are counted from 1 in the message.
    std::optional<std::string> run(const std::vector<Action>& actions) {
        for (std::size_t step = 0; step < actions.size(); ++step) {
            perform(actions[step]);
            if (std::optional<std::string> problem = check()) {
                return "after action " + std::to_string(step + 1) + " (" +
                       actions[step].describe() + "): " + *problem;
            }
        }
        return std::nullopt;
    }

private:
    template <typename Widget> Widget* child(const QString& name) const {
        return window_->findChild<Widget*>(name);
    }
    QLineEdit* entry(int box) const { return child<QLineEdit>(QString("Text%1").arg(box)); }

    bool filled(int box) const { return !model_.entries[box - 1].isEmpty(); }

    // A line edit takes what fits below its maximum length and drops the rest.
    static void insertInto(QString& held, int maxLength, const QString& text,
                           std::optional<qsizetype> at = std::nullopt) {
        // With a maximum of 10 and 8 characters held, a paste of 5 adds its first 2; a full box
        // adds none. Since each insertion is cut this way, the room left does not go negative,
        // which left() would take as the whole text.
        held.insert(at.value_or(held.size()), text.left(maxLength - held.size()));
    }

    // The entry rule after a change of box 2 or 3.
    void ruleAfterChange(int box) {
        // Box 1 is exempt, so typing there can leave all three filled. With "5" in Text1 and "3"
        // in Text2, an "8" typed into Text3 is cleared again and costs one error box.
        if (box != 1 && filled(1) && filled(2) && filled(3)) {
            ++model_.errorBoxes;
            model_.entries[box - 1].clear();
        }
    }

    // Works out the expected results by calling the calculation directly with the model's entries
    // and choices, and the decimal separator of the default locale. A failure adds an error box
    // and keeps the old results.
    void calculate() {
        const QByteArray texts[3] = {model_.entries[0].toUtf8(), model_.entries[1].toUtf8(),
                                     model_.entries[2].toUtf8()};
        const QByteArray separator = QLocale().decimalPoint().toUtf8();
        const auto results = calc::calculateResultsText(
            {texts[0].toStdString(), texts[1].toStdString(), texts[2].toStdString()},
            model_.twelve ? calc::Alignment::TwelveDb : calc::Alignment::TwentyFourDb,
            model_.low ? calc::Section::LowPass : calc::Section::HighPass, separator.toStdString());
        if (results.ok()) {
            // The results come with "\r\n" line ends, while toPlainText(), which check() compares
            // with, gives "\n".
            model_.results = QString::fromStdString(results.value()).replace("\r\n", "\n");
        } else {
            ++model_.errorBoxes;
        }
    }

    void choiceChanged() {
        model_.captionChanged = true;
        // A choice recalculates when exactly two entries are filled. With none, one or three, the
        // old results stay on show although the choice has changed.
        if (int(filled(1)) + int(filled(2)) + int(filled(3)) == 2) {
            calculate();
        }
    }

    // Sends the input first and updates the model afterwards, except for pointer moves onto a
    // control, whose hint must be worked out from the state before the click.
    void perform(const Action& action) {
        // A window manager gives the activation back when an error box closes; the offscreen
        // platform leaves no window active.
        if (!window_->isActiveWindow()) {
            window_->activateWindow();
            (void)waitUntilActive(window_.get());
        }
        switch (action.kind) {
        case Kind::Type: {
            QLineEdit* box = entry(action.target);
            for (const QChar character : action.text) {
                // The cursor goes to the end before each key, because the model appends.
                box->end(false);
                // The character travels as the text of the event, so symbols without a key of
                // their own can be typed too.
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character),
                                    Qt::NoModifier);
                insertInto(model_.entries[action.target - 1], box->maxLength(), QString(character));
                // Applied after each character: with Text1 and Text2 filled, typing "12" into an
                // empty Text3 clears it twice and opens two error boxes.
                ruleAfterChange(action.target);
            }
            break;
        }
        case Kind::Paste: {
            QLineEdit* box = entry(action.target);
            box->end(false);
            QApplication::clipboard()->setText(action.text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            insertInto(model_.entries[action.target - 1], box->maxLength(), action.text);
            // A paste counts as one change however long it is, so it opens at most one error box.
            ruleAfterChange(action.target);
            break;
        }
        case Kind::Backspace: {
            QLineEdit* box = entry(action.target);
            box->end(false);
            QTest::keyClick(box, Qt::Key_Backspace);
            // Backspace in an empty box changes nothing. In a filled one it can still break the
            // rule: with all three filled, Text2 going from "47" to "4" is cleared with an error
            // box.
            if (filled(action.target)) {
                model_.entries[action.target - 1].chop(1);
                ruleAfterChange(action.target);
            }
            break;
        }
        case Kind::DoubleClick:
            pointerOnto(entry(action.target));
            QTest::mouseDClick(entry(action.target), Qt::LeftButton);
            // A double-click empties the box. The entry rule needs no look here, since it applies
            // only with all three filled.
            model_.entries[action.target - 1].clear();
            break;
        case Kind::ClickCheck1:
            // The pointer arrives before the box is toggled, so the expected hint is the one for
            // the old state. A second click at the same spot does not renew it.
            pointerOnto(child<QCheckBox>("Check1"));
            QTest::mouseClick(child<QCheckBox>("Check1"), Qt::LeftButton);
            model_.twelve = !model_.twelve;
            choiceChanged();
            break;
        case Kind::SpaceCheck1:
            // The key is sent to the control and the pointer stays where it is, so no new hint is
            // expected.
            QTest::keyClick(child<QCheckBox>("Check1"), Qt::Key_Space);
            model_.twelve = !model_.twelve;
            choiceChanged();
            break;
        case Kind::ClickOption:
            pointerOnto(child<QRadioButton>(QString("Option%1").arg(action.target)));
            QTest::mouseClick(child<QRadioButton>(QString("Option%1").arg(action.target)),
                              Qt::LeftButton);
            model_.low = action.target == 1;
            // Runs even when the option was already selected: the click is still expected to
            // recalculate and to switch the caption to its later wording.
            choiceChanged();
            break;
        case Kind::ArrowOption: {
            auto* selected = child<QRadioButton>(model_.low ? "Option1" : "Option2");
            selected->setFocus();
            // Down leads from Option1 to Option2 and Up leads back, so this action always changes
            // the section.
            QTest::keyClick(selected, model_.low ? Qt::Key_Down : Qt::Key_Up);
            model_.low = !model_.low;
            choiceChanged();
            break;
        }
        case Kind::Enter: {
            const QString name = enterTargets[action.target];
            QWidget* target = name == "Option" ? child<QWidget>(model_.low ? "Option1" : "Option2")
                                               : child<QWidget>(name);
            QTest::keyClick(target, Qt::Key_Return);
            // Enter calculates from each of the targets, the results box and the hint line
            // included, whatever number of entries is filled.
            calculate();
            break;
        }
        case Kind::ClickCommand1:
            pointerOnto(child<QPushButton>("Command1"));
            QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
            calculate();
            break;
        case Kind::TypeOver: {
            QLineEdit* box = entry(action.target);
            QTest::keyClick(box, Qt::Key_Home);
            for (int i = 0; i < action.from; ++i) {
                QTest::keyClick(box, Qt::Key_Right);
            }
            for (int i = 0; i < action.length; ++i) {
                QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
            }
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, action.text, Qt::NoModifier);
            QString& held = model_.entries[action.target - 1];
            // Arrow keys stop at the end of the text, so the model clamps in the same way. In
            // "12345", from 3 and length 3 select "45"; in "12", from 5 becomes 2 with length 0,
            // and the character is appended.
            const qsizetype from = std::min<qsizetype>(action.from, held.size());
            const qsizetype length = std::min<qsizetype>(action.length, held.size() - from);
            // The selection is removed before the insertion, so that the room it frees counts
            // towards the maximum length.
            held.remove(from, length);
            insertInto(held, box->maxLength(), action.text, from);
            ruleAfterChange(action.target);
            break;
        }
        case Kind::MouseMove:
            QTest::mouseMove(window_->centralWidget(), action.point);
            pointerTo(action.point);
            break;
        }
    }

    // A move of the pointer writes the hint of what it lands on.
    void pointerTo(QPoint point) {
        // A move to the point where the pointer already stands is expected to write no hint.
        if (point != model_.pointer) {
            model_.pointer = point;
            expectHintAt(point);
        }
    }

    // A click goes to the middle of the control, and the pointer moves there first.
    void pointerOnto(QWidget* control) {
        // Mapped to the central widget, whose coordinates the model's pointer and childAt() use.
        pointerTo(control->mapTo(window_->centralWidget(), control->rect().center()));
    }

    void expectHintAt(QPoint point) {
        QWidget* under = window_->centralWidget()->childAt(point);
        // Over a plain text edit, childAt() finds its viewport; the object name to look up belongs
        // to the edit around it.
        if (under != nullptr && qobject_cast<QPlainTextEdit*>(under->parentWidget())) {
            under = under->parentWidget();
        }
        // The bare background has no hint of its own, so the last one stays. The same goes for a
        // control that matches nothing below.
        if (under == nullptr) {
            return;
        }
        for (const ui::HintRow& row : ui::fixedHints) {
            if (under->objectName() == ui::main_layout::row(row.control).name) {
                model_.hint = row.hint;
            }
        }
        if (under->objectName() == "Check1") {
            // The hint of this box depends on whether it is ticked, so it is asked for with the
            // current state.
            model_.hint = *ui::hintFor(ui::main_layout::Control::Check1, model_.twelve);
        }
    }

    // Returns the first difference found, starting with the entries, since the results, the error
    // boxes and the rest follow from them.
    std::optional<std::string> check() const {
        std::string why;
        for (int box = 1; box <= 3; ++box) {
            if (entry(box)->text() != model_.entries[box - 1]) {
                return "Text" + std::to_string(box) + " holds \"" +
                       entry(box)->text().left(60).toStdString() + "\", expected \"" +
                       model_.entries[box - 1].left(60).toStdString() + '"';
            }
        }
        if (watcher_.seenBoxes().size() != model_.errorBoxes) {
            return std::to_string(watcher_.seenBoxes().size()) + " error boxes, expected " +
                   std::to_string(model_.errorBoxes);
        }
        // With every message box answered and no answer queued, the watcher records an entry here
        // only for a modal window of another type.
        if (!watcher_.unexpected().empty()) {
            return "a modal window that is not a message box";
        }
        const QString visible = visibleSchematic();
        const QString picture =
            model_.twelve ? (model_.low ? "lp12" : "hp12") : (model_.low ? "lopass" : "hipass");
        if (visible != picture) {
            return "the visible schematic is \"" + visible.toStdString() + "\", expected " +
                   picture.toStdString();
        }
        const QString caption =
            model_.captionChanged
                ? QString("Circuit diagram of %1dB/Octave %2 pass filter")
                      .arg(model_.twelve ? "12" : "24", model_.low ? "low" : "high")
                : "Circuit Diagram of 24dB/Octave low pass filter";
        if (child<QLabel>("Label7")->text() != caption) {
            return "Label7 reads \"" + child<QLabel>("Label7")->text().toStdString() + '"';
        }
        const QString results = child<QPlainTextEdit>("Text4")->toPlainText();
        if (results != model_.results) {
            return "Text4 holds \"" + results.left(200).toStdString() + '"';
        }
        // The text may date from an earlier choice: after a 24 dB calculation, ticking Check1 with
        // one entry filled leaves the 24 dB text in place. It therefore has to match one of the
        // accepted shapes, not the one of the current choice.
        if (!results.isEmpty() &&
            !support::isResultsText(results.toStdString(), calc::Alignment::TwelveDb,
                                    calc::Section::LowPass, "\n", &why) &&
            !support::isResultsText(results.toStdString(), calc::Alignment::TwentyFourDb,
                                    calc::Section::LowPass, "\n", &why) &&
            !support::isResultsText(results.toStdString(), calc::Alignment::TwentyFourDb,
                                    calc::Section::HighPass, "\n", &why)) {
            return "Text4 is not a results text: " + why;
        }
        const QString hint = child<QLineEdit>("Text5")->text();
        if (hint != model_.hint) {
            return "the hint line reads \"" + hint.toStdString() + "\", expected \"" +
                   model_.hint.toStdString() + '"';
        }
        return std::nullopt;
    }

    // Joins the names of all schematics on show, so two at once give "lopass and lp12" and none
    // gives an empty string; neither equals the single name expected.
    QString visibleSchematic() const {
        QString visible;
        for (const char* name : {"lopass", "hipass", "lp12", "hp12"}) {
            if (child<QWidget>(name)->isVisible()) {
                visible += visible.isEmpty() ? name : QString(" and ") + name;
            }
        }
        return visible;
    }

    // Declared before the window, so it is created first and destroyed last.
    ModalWatcher watcher_;
    std::unique_ptr<ui::MainWindow> window_;
    Model model_;
};

// The Monkey is a temporary: its window is closed and destroyed before this returns, so runs do
// not overlap.
std::optional<std::string> runOnFreshWindow(const std::vector<Action>& actions) {
    return Monkey().run(actions);
}

// Drops pieces of a failing list of actions for as long as it still fails.
std::vector<Action> shortestFailing(std::vector<Action> actions) {
    // The piece size halves down to 1: 8 actions are tried in pieces of 4, 2 and 1. A list of one
    // action skips the loop and comes back as it is.
    for (std::size_t chunk = actions.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start < actions.size();) {
            std::vector<Action> shorter = actions;
            // The last piece may be shorter: with 7 actions and pieces of 3, the one at 6 ends at
            // 7, not 9.
            shorter.erase(shorter.begin() + std::ptrdiff_t(start),
                          shorter.begin() +
                              std::ptrdiff_t(std::min(start + chunk, shorter.size())));
            // Any mismatch counts as failing, not just the one first seen. After a successful cut,
            // start stays put, because the following actions have moved into the gap.
            if (!shorter.empty() && runOnFreshWindow(shorter)) {
                actions = std::move(shorter);
            } else {
                start += chunk;
            }
        }
    }
    return actions;
}

// An unset or empty variable gives the default; text that is not a number reads as 0.
std::uint64_t setting(const char* name, std::uint64_t otherwise) {
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? otherwise : value.toULongLong();
}

TEST(Monkey, RandomActionsKeepTheWindowConsistent) {
    const std::uint64_t seed = setting("MONKEY_SEED", 20070530);
    const int count = int(setting("MONKEY_ACTIONS", 10000));
    const std::vector<Action> actions = randomActions(seed, count);
    const std::optional<std::string> problem = runOnFreshWindow(actions);
    if (!problem) {
        return;
    }
    std::ostringstream report;
    report << "seed " << seed << ": " << *problem << '\n';
    const std::vector<Action> shortest = shortestFailing(actions);
    // The shortened list is run once more for a message of its own, as its step numbers, and
    // perhaps its mismatch, differ from those of the full run. If that replay passes, the message
    // is left empty.
    report << "Shortest failing actions, which fail " << runOnFreshWindow(shortest).value_or("")
           << ":\n";
    for (const Action& action : shortest) {
        report << "  " << action.describe() << '\n';
    }
    ADD_FAILURE() << report.str();
}

} // namespace
