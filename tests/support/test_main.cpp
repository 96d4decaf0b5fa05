/*
 * Sets the C locale so number formatting does not vary by machine.
 */
#include "support/test_main.h"

#include "fieldmark_resources.h"

#include <QLocale>

void prepareFieldmarkTest()
{
    QLocale::setDefault(QLocale::c());
    initFieldmarkResources();
}
