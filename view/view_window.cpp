/*
 * Passes the parent to QGraphicsView and adds no behaviour.
 */
#include "view/view_window.h"

ViewWindow::ViewWindow(QWidget *parent)
    : QGraphicsView(parent)
{
}
