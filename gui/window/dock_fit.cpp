#include "dock_fit.h"

#include <QComboBox>
#include <QDockWidget>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QToolTip>

namespace {

// The whole text of a label or combo box, if the widget is too narrow to show it.
QString cutText(QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || widget->width() >= widget->sizeHint().width())
        return {};
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->currentText();
    return {};
}

// Room for a vertical scroll bar is kept at all times: one that appears later must not push
// the contents under the dock's edge.
int scrollBarRoom(QAbstractScrollArea *area)
{
    return area->verticalScrollBar()->sizeHint().width() + 2 * area->frameWidth();
}

} // namespace

DockFit::DockFit(const QList<QDockWidget *> &docks, QObject *parent)
    : QObject(parent)
{
    for (QDockWidget *dock : docks) {
        for (QComboBox *combo : dock->findChildren<QComboBox *>()) {
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            combo->installEventFilter(this);
        }
        for (QLabel *label : dock->findChildren<QLabel *>())
            label->installEventFilter(this);
        // A pane dragged down to nothing would hide its widgets with no sign of them.
        for (QSplitter *splitter : dock->findChildren<QSplitter *>())
            splitter->setChildrenCollapsible(false);
        m_tables.append(dock->findChildren<QTableWidget *>());
        for (QScrollArea *area : dock->findChildren<QScrollArea *>()) {
            if (!area->widget())
                continue;
            m_areas.append(area);
            area->widget()->installEventFilter(this);
        }
    }
    fitAll();
}

void DockFit::setScreenWidth(int width)
{
    m_widest = qMax(1, width / 3);
    fitAll();
}

void DockFit::fitAll()
{
    for (QTableWidget *table : qAsConst(m_tables))
        fitTable(table);
    // Inner areas first: an outer one asks its contents after the inner ones have grown.
    for (auto it = m_areas.crbegin(); it != m_areas.crend(); ++it)
        fitScrollArea(*it);
}

bool DockFit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        for (QScrollArea *area : qAsConst(m_areas)) {
            if (area->widget() == watched)
                fitScrollArea(area);
        }
    } else if (event->type() == QEvent::ToolTip) {
        auto *widget = static_cast<QWidget *>(watched);
        const QString text = widget->toolTip().isEmpty() ? cutText(watched) : QString();
        if (!text.isEmpty()) {
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text, widget);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void DockFit::fitScrollArea(QScrollArea *area)
{
    area->setMinimumWidth(qMin(area->widget()->sizeHint().width() + scrollBarRoom(area), m_widest));
}

void DockFit::fitTable(QTableWidget *table)
{
    table->setMinimumWidth(qMin(table->verticalHeader()->sizeHint().width()
                                    + table->horizontalHeader()->length() + scrollBarRoom(table),
                                m_widest));
}
