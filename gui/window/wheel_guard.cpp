#include "window/wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QWheelEvent>
#include <QWidget>

void WheelGuard::install(const QList<QWidget *> &roots)
{
    if (roots.isEmpty())
        return;
    auto *guard = new WheelGuard(roots.first());
    for (QWidget *root : roots) {
        QList<QWidget *> guarded;
        for (QComboBox *box : root->findChildren<QComboBox *>())
            guarded << box;
        for (QAbstractSpinBox *box : root->findChildren<QAbstractSpinBox *>())
            guarded << box;
        for (QWidget *widget : qAsConst(guarded)) {
            // Focus comes from a click or Tab, never from the wheel passing by.
            widget->setFocusPolicy(Qt::StrongFocus);
            widget->installEventFilter(guard);
        }
    }
}

bool WheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->hasFocus())
        return false;
    QAbstractScrollArea *area = nullptr;
    for (QWidget *parent = widget->parentWidget(); parent && !area; parent = parent->parentWidget())
        area = qobject_cast<QAbstractScrollArea *>(parent);
    if (!area) {
        // Left unaccepted, the turn goes on to whatever holds the widget.
        event->ignore();
        return true;
    }
    // Handed to the scroll area directly: Qt passes an unaccepted turn on to the parents only
    // when it came from the window system.
    const auto *wheel = static_cast<QWheelEvent *>(event);
    QWidget *viewport = area->viewport();
    const QPointF at = viewport->mapFromGlobal(wheel->globalPosition().toPoint());
    QWheelEvent scroll(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                       wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                       wheel->source());
    QCoreApplication::sendEvent(viewport, &scroll);
    event->accept();
    return true;
}
