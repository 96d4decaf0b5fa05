/*
 * Builds the resource names of indicator pictures from a port's number and state, and puts a
 * picture on a button or label together with its name.
 */
#include "panels/port_pictures.h"

#include <QAbstractButton>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QVariant>

const char PictureNameProperty[] = "pictureName";

// inputPicture(3, true) gives ":/images/Green3.png", and with false ":/images/Gray3.png".
QString inputPicture(int input, bool on)
{
    return QStringLiteral(":/images/%1%2.png").arg(on ? "Green" : "Gray").arg(input);
}

QString outputPicture(int output, bool on)
{
    if (!on)
        return QStringLiteral(":/images/Gray%1.png").arg(output);
    switch (output) {
    case 1:
        return QStringLiteral(":/images/Yellow1.png");
    case 2:
        return QStringLiteral(":/images/Orange2.png");
    // Output 3 and any number without a case of its own light up with the red picture.
    default:
        return QStringLiteral(":/images/Red3.png");
    }
}

QString faultPicture(bool on)
{
    return on ? QStringLiteral(":/images/GreenFault.png")
              : QStringLiteral(":/images/GrayFault.png");
}

void showPicture(QAbstractButton *button, const QString &name)
{
    button->setIcon(QIcon(name));
    button->setProperty(PictureNameProperty, name);
}

void showPicture(QLabel *label, const QString &name)
{
    label->setPixmap(QPixmap(name));
    label->setProperty(PictureNameProperty, name);
}
