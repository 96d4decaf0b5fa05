#pragma once

#include <QGraphicsView>

// The field view: the central graphics view showing the sensor's field, the areas and the
// live scan.
class ViewWindow : public QGraphicsView
{
    Q_OBJECT

public:
    explicit ViewWindow(QWidget *parent = nullptr);
};
