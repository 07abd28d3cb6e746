/*
 * Both calls tie the work to one context object: it runs later on that object's thread, even when
 * posted from there, and is dropped if the object is destroyed first.
 */
#include "ui/QtMainThread.h"

#include <QMetaObject>
#include <QThread>
#include <QTimer>

namespace tandrel {

QtMainThread::QtMainThread() : context_(std::make_unique<QObject>()) {}

QtMainThread::~QtMainThread() {
    if (context_->thread() != QThread::currentThread())
        context_.release()->deleteLater();
}

void QtMainThread::post(std::function<void()> work) {
    QMetaObject::invokeMethod(context_.get(), std::move(work), Qt::QueuedConnection);
}

void QtMainThread::postAfter(std::chrono::milliseconds delay, std::function<void()> work) {
    QTimer::singleShot(delay, context_.get(), std::move(work));
}

} // namespace tandrel
