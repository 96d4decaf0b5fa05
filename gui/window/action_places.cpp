/*
 * Places an action behind a known one and ties one action's enabled state to another's.
 */
#include "window/action_places.h"

#include <QAction>
#include <QWidget>

void insertActionAfter(QWidget *widget, QAction *after, QAction *action)
{
    const QList<QAction *> actions = widget->actions();
    // A missing action gives -1; insertAction() appends when its first argument is null.
    const int at = actions.indexOf(after);
    widget->insertAction(at >= 0 && at + 1 < actions.size() ? actions.at(at + 1) : nullptr, action);
}

void followEnabled(QAction *leader, QAction *follower)
{
    follower->setEnabled(leader->isEnabled());
    QObject::connect(leader, &QAction::changed, follower,
                     [leader, follower] { follower->setEnabled(leader->isEnabled()); });
}
