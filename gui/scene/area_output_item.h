#pragma once

#include <QGraphicsObject>
#include <QMetaType>
#include <QPainterPath>
#include <memory>

// Outlines travel between the output items as signal arguments.
Q_DECLARE_METATYPE(QPainterPath)

struct AREA_PROJECT;
class CaseOutlineCache;

// Whole-scene item painting one output area of the current case, with the outline built from
// the project (again whenever the case's areas changed); the three outputs differ only in what
// they hand on (subclasses). The project is not owned and must outlive the item.
class AreaOutputItem : public QGraphicsObject
{
    Q_OBJECT

public:
    AreaOutputItem(int output, double sceneWidth, double sceneHeight, AREA_PROJECT *project,
                   QGraphicsItem *parent = nullptr);

    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override;

    // Called by the scene controller when the device type changes.
    void SetSceneSize(double sceneWidth, double sceneHeight);
    // The project whose current case is drawn from the next paint on (a replay may show the
    // recording's cases); not owned.
    void setProject(AREA_PROJECT *project) { m_project = project; }

    // Builds the outlines together with other's, once per change for both. The scene
    // controller shares Out 1's with Out 2 and Out 3.
    void shareOutlinesWith(const AreaOutputItem &other);

    // The outline last received from the output before (empty for Out 1). Painting does not
    // wait for it: a dependent area derives from its predecessor as the model has it now.
    const QPainterPath &previousOutline() const { return m_previous; }

protected:
    // Runs after a successful paint with the outline the next output derives from.
    virtual void outlinePainted(const QPainterPath &outline);
    void setPreviousOutline(const QPainterPath &outline) { m_previous = outline; }

private:
    int m_output;
    double m_width;
    double m_height;
    AREA_PROJECT *m_project;
    std::shared_ptr<CaseOutlineCache> m_outlines;
    QPainterPath m_previous;
};
