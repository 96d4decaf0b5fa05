/*
 * Registers the compiled Qt resources through a helper at global scope.
 */
#include "fieldmark_resources.h"

#include <QtGlobal>

static void initResourcesOutsideNamespace()
{
    Q_INIT_RESOURCE(resources);
}

void initFieldmarkResources()
{
    initResourcesOutsideNamespace();
}
