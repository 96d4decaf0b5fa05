/*
 * Ties two things to their own triggers: the hint's visibility is worked out at construction and
 * after each handlesRebuilt of the scene, while the texts are set at construction and again when
 * the label reports a language change.
 */
#include "panels/edit_hints.h"

#include "scene/option_scene.h"

#include <QEvent>
#include <QLabel>
#include <QStatusBar>

EditHints::EditHints(AREA_PROJECT *project, OPTION_SCENE *scene, QWidget *view,
                     QStatusBar *statusBar)
    : QObject(statusBar)
    , m_project(project)
    , m_scene(scene)
    , m_view(view)
    , m_hint(new QLabel(statusBar))
{
    m_hint->setObjectName(QStringLiteral("EditHint"));
    statusBar->addPermanentWidget(m_hint);
    // A plain QObject has no changeEvent, so the label's events are what tell this object to
    // translate again.
    m_hint->installEventFilter(this);
    connect(scene, &OPTION_SCENE::handlesRebuilt, this, &EditHints::refresh);
    retranslate();
    refresh();
}

void EditHints::refresh()
{
    const int output = m_project->CurrentOutput;
    // The range test must stand before shape(), which takes the output as an index; an output out
    // of range just hides the hint.
    const bool polygon = m_scene->handlesLive() && output >= 0 && output < OutputCount
        && m_project->currentCase().shape(output) == Polygon;
    m_hint->setVisible(polygon);
}

void EditHints::retranslate()
{
    m_view->setToolTip(tr("Drag a handle to move a corner; the wheel zooms.\n"
                          "Polygon: drag the handle at the sensor out to add a corner; "
                          "right-click a corner, or select it and press Delete, to remove it."));
    m_hint->setText(tr("Polygon: drag from the sensor to add a corner, right-click a corner to "
                       "delete it"));
}

bool EditHints::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_hint && event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::eventFilter(watched, event);
}
