#pragma once

class QAction;
class QWidget;

// Placing actions the window's form does not know beside the ones it does.

// Puts action into widget's list (a menu, a tool bar) right after the given one, or at the end
// when that one is the last or not there.
void insertActionAfter(QWidget *widget, QAction *after, QAction *action);

// The follower is usable exactly when the leader is, now and after every change of it.
void followEnabled(QAction *leader, QAction *follower);
