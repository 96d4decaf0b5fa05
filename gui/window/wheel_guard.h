#pragma once

#include <QList>
#include <QObject>

class QWidget;

// In a scrolled dock the wheel scrolls the dock: a combo or spin box under the pointer takes
// a wheel turn only while it has the keyboard focus, which a click or Tab gives it and a turn
// of the wheel does not. Otherwise a technician scrolling through the settings would change
// whatever value passes under the pointer, unseen.
class WheelGuard : public QObject
{
    Q_OBJECT

public:
    // Guards every combo and spin box inside the given widgets, as they are now. The guard is
    // a child of the first of them.
    static void install(const QList<QWidget *> &roots);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
