// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

// Watches for modal windows while a test drives the program. Each modal window that opens is
// given to the next answer the test queued; one that opens with no answer queued is recorded as
// unexpected and closed, so that the test fails instead of hanging.
class ModalWatcher : public QObject {
public:
    struct SeenBox {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        int buttonCount;
        bool okButton;
    };

    using Answer = std::function<void(QWidget* modal)>;

    ModalWatcher();

    // The next modal window is a message box: record it and press its OK button.
    void expectMessageBox();
    // The next modal window is a message box: record it and press its `button`.
    void expectMessageBox(QMessageBox::StandardButton button);
    // The next modal window is answered by `answer`.
    void expectModal(Answer answer);
    // From now on every message box is recorded and answered with OK, however many open.
    void answerEveryMessageBox();
    void setPollInterval(int milliseconds) { timer_.setInterval(milliseconds); }

    const std::vector<SeenBox>& seenBoxes() const { return seen_; }
    const std::vector<QString>& unexpected() const { return unexpected_; }
    std::size_t pending() const { return answers_.size(); }

private:
    void poll();
    void answerMessageBox(QWidget* modal);

    QTimer timer_;
    std::deque<Answer> answers_;
    std::vector<SeenBox> seen_;
    std::vector<QString> unexpected_;
    QPointer<QWidget> answered_;
    bool answerEvery_ = false;
};
