#pragma once

#include <QGraphicsItem>

// Item type numbers of the field scene. The view tells point handles from the whole-scene
// items by these. Handle classes return HandlePoint or HandleRatio from type() and derive from
// QGraphicsObject: the view keeps a guarded pointer to the handle under the last press, so a
// handle deleted meanwhile is seen as gone and never mistaken for one created later at the
// same address.
namespace FieldItemType {
constexpr int AreaOutput = QGraphicsItem::UserType + 1;
constexpr int LiveScan = QGraphicsItem::UserType + 2;
constexpr int HandlePoint = QGraphicsItem::UserType + 3;
constexpr int HandleRatio = QGraphicsItem::UserType + 4;

constexpr bool isHandle(int type)
{
    return type == HandlePoint || type == HandleRatio;
}
} // namespace FieldItemType
