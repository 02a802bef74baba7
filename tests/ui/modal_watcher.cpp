// SPDX-License-Identifier: GPL-3.0-or-later
#include "modal_watcher.hpp"

#include <QAbstractButton>
#include <QApplication>

// Polls the application's active modal window from a timer, so that a window can be answered while
// the code that opened it is still waiting. The expect methods each queue one answer; poll() uses
// them in the order queued, and the message box answers record what they met in seen_ or
// unexpected_. A queued answer takes precedence over the answer-every mode.
ModalWatcher::ModalWatcher() {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &ModalWatcher::poll);
    timer_.start();
}

void ModalWatcher::expectMessageBox() {
    answers_.push_back([this](QWidget* modal) { answerMessageBox(modal); });
}

void ModalWatcher::expectMessageBox(QMessageBox::StandardButton button) {
    answers_.push_back([this, button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr || box->button(button) == nullptr) {
            unexpected_.push_back("a " + QString(modal->metaObject()->className()) +
                                  " where a message box with the button was expected");
            modal->close();
            return;
        }
        seen_.push_back({box->windowTitle(), box->text(), box->icon(), int(box->buttons().size()),
                         box->button(QMessageBox::Ok) != nullptr});
        box->button(button)->click();
    });
}

void ModalWatcher::answerEveryMessageBox() {
    answerEvery_ = true;
}

void ModalWatcher::answerMessageBox(QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
        unexpected_.push_back("a " + QString(modal->metaObject()->className()) +
                              " where a message box was expected");
        modal->close();
        return;
    }
    seen_.push_back({box->windowTitle(), box->text(), box->icon(), int(box->buttons().size()),
                     box->button(QMessageBox::Ok) != nullptr});
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
    } else {
        box->reject();
    }
}

void ModalWatcher::expectModal(Answer answer) {
    answers_.push_back(std::move(answer));
}

void ModalWatcher::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible() || modal == answered_) {
        return;
    }
    // Set before answering, so that a poll that fires while this window is still closing does not
    // spend a second answer on it. The QPointer goes back to null when the window is destroyed.
    answered_ = modal;
    if (answerEvery_ && answers_.empty()) {
        answerMessageBox(modal);
        return;
    }
    if (answers_.empty()) {
        const auto* box = qobject_cast<QMessageBox*>(modal);
        unexpected_.push_back(box != nullptr ? box->text() : modal->windowTitle());
        modal->close();
        return;
    }
    // The answer leaves the queue before it runs: if it opens another modal window, a nested
    // poll() must already find the next answer in front.
    const Answer answer = std::move(answers_.front());
    answers_.pop_front();
    answer(modal);
}
