// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/spread_threads.hpp"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace ui {

// Sets up the threads that spreads are drawn on, and ends their work by moving a shared generation
// number on.
void setUpSpreadPool(QThreadPool& pool) {
    pool.setThreadPriority(QThread::LowPriority);
    pool.setMaxThreadCount(std::max(
        1, std::min(QThread::idealThreadCount(), QThreadPool::globalInstance()->maxThreadCount())));
}

SpreadPool::SpreadPool(QObject* owner, const QString& name) {
    pool_.setParent(owner);
    pool_.setObjectName(name);
    setUpSpreadPool(pool_);
    std::fegetenv(&arithmetic_);
}

SpreadPool::~SpreadPool() {
    // Without a new generation, the wait below would last until every queued stretch was drawn.
    renew();
    pool_.waitForDone();
}

void SpreadPool::renew() {
    latest_->store(++generation_);
    pool_.clear();
}

void yieldToTheWindow() {
#ifdef Q_OS_LINUX
    // Thread-local, so that the priority is set once per thread, not once per stretch.
    thread_local const bool lowered = [] {
        return setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 5) == 0;
    }();
    (void)lowered;
#endif
}

} // namespace ui
