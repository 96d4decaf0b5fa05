#pragma once

// Finding the widgets a test drives by the object names the forms give them. A name that is
// not there ends the test program at once: a renamed widget is a broken form, not a failure
// to report and carry on from.

#include <QApplication>
#include <QObject>
#include <QString>
#include <QWidget>

template<typename T> T *child(QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}

// The dialogs have no parent; they are found among the top-level widgets.
template<typename T = QWidget> T *topLevel(const QString &name)
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->objectName() == name)
            if (auto *found = qobject_cast<T *>(window))
                return found;
    }
    qFatal("no dialog %s", qPrintable(name));
    return nullptr;
}

// The name of the picture an indicator label shows.
QString picture(QWidget *indicator);
