/*
 * Reads the name from a widget property; an unset one gives an empty string.
 */
#include "support/widget_lookup.h"

#include "panels/port_pictures.h"

#include <QVariant>

QString picture(QWidget *indicator)
{
    return indicator->property(PictureNameProperty).toString();
}
