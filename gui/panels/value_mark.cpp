/*
 * Turns one reason text into a control's background colour and tip.
 */
#include "panels/value_mark.h"

#include <QString>
#include <QWidget>

QColor markedValueGround()
{
    return QColor(255, 220, 220);
}

void markValue(QWidget *control, const QString &reason)
{
    const QColor ground = markedValueGround();
    // An empty reason sets an empty sheet, which drops the control's whole style sheet rather than
    // the background alone.
    control->setStyleSheet(reason.isEmpty() ? QString()
                                            : QStringLiteral("background-color: rgb(%1, %2, %3);")
                                                  .arg(ground.red())
                                                  .arg(ground.green())
                                                  .arg(ground.blue()));
    control->setToolTip(reason);
}
