#pragma once

#include "model/records.h"

#include <QObject>

class OPTION_SCENE;
class QLabel;
class QStatusBar;
class QWidget;

// Says how the field view's handles are used: a tip on the view, and while a polygon's
// handles are live a hint on the status bar about adding and removing corners. Owns nothing;
// the hint label belongs to the status bar, and everything given outlives this object.
class EditHints : public QObject
{
    Q_OBJECT

public:
    EditHints(AREA_PROJECT *project, OPTION_SCENE *scene, QWidget *view, QStatusBar *statusBar);

public slots:
    // Shows or hides the polygon hint for the current output.
    void refresh();

protected:
    // The hint's language change: its texts are made here, so they are translated here.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retranslate();

    AREA_PROJECT *m_project;
    const OPTION_SCENE *m_scene;
    QWidget *m_view;
    QLabel *m_hint;
};
