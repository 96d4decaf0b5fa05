#pragma once

// Couples the editing dock's shape buttons, area-parameter combos and case-channel fields to
// the current case of the project. Owns neither the widgets nor the project; both must outlive
// it. Only user actions (activated, editingFinished, clicked, tabBarClicked) reach the slots,
// so filling the widgets from the model never writes back.

#include "model/records.h"

#include <QObject>
#include <array>

class QAbstractButton;
class QComboBox;
class QSpinBox;
class QTabWidget;

class EDIT_CONTROL : public QObject
{
    Q_OBJECT

public:
    // The shape buttons of one output.
    struct ShapeButtons
    {
        QAbstractButton *polygon;
        QAbstractButton *arc;
        QAbstractButton *rectangle;
        QAbstractButton *straight;
        QAbstractButton *fan;
        QAbstractButton *ratio;
    };
    struct Widgets
    {
        QTabWidget *areaEditTab;
        QComboBox *openDelay;
        QComboBox *closeDelay;
        QComboBox *hysteresis;
        QComboBox *detectionSize;
        QSpinBox *steerMinDgree;
        QSpinBox *steerMaxDgree;
        QSpinBox *vehicleMinSpeed;
        QSpinBox *vehicleMaxSpeed;
        QComboBox *vehicleOptionMode;
        ShapeButtons out1;
        ShapeButtons out2;
        ShapeButtons out3;
    };

    EDIT_CONTROL(AREA_PROJECT *Project, const Widgets &widgets);

signals:
    void EditControlParaChangeSignal();
    void EditControlShapeChangeSignal();

public slots:
    // Model to widgets for the current case; emits nothing.
    void EditControlUpdateEditData();
    // The combos' item texts (keeping what they show) and the shape buttons' tips: what each
    // shape is and, where a button is greyed, why.
    void retranslate();

private slots:
    void OpenDelayIndexChange(int Index);
    void CloseDelayIndexChange(int Index);
    void HysteresisIndexChange(int Index);
    void CaseChannelParameterChange();
    void DetectionSizeIndexChange(int Index);
    // One slot per shape button; each only says which button it stands for.
    void PolygonOut1ClickedChange() { shapeClicked(0, Polygon); }
    void PolygonOut2ClickedChange() { shapeClicked(1, Polygon); }
    void PolygonOut3ClickedChange() { shapeClicked(2, Polygon); }
    void ArcOut1ClickedChange() { shapeClicked(0, Arc); }
    void ArcOut2ClickedChange() { shapeClicked(1, Arc); }
    void ArcOut3ClickedChange() { shapeClicked(2, Arc); }
    void RectangleOut1ClickedChange() { shapeClicked(0, Rectangle); }
    void RectangleOut2ClickedChange() { shapeClicked(1, Rectangle); }
    void RectangleOut3ClickedChange() { shapeClicked(2, Rectangle); }
    void StraightOut2ClickedChange() { shapeClicked(1, Straight); }
    void StraightOut3ClickedChange() { shapeClicked(2, Straight); }
    void FanOut2ClickedChange() { shapeClicked(1, Fan); }
    void FanOut3ClickedChange() { shapeClicked(2, Fan); }
    void RatioOut2ClickedChange() { shapeClicked(1, Ratio); }
    void RatioOut3ClickedChange() { shapeClicked(2, Ratio); }
    void AreaEditTabChannel(int Index);

protected:
    // The output tabs' language change: the tips are made here, so they are translated here.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int ShapeKinds = 6;
    // Indexed by shape kind.
    using ShapeGroup = std::array<QAbstractButton *, ShapeKinds>;

    void storeAreaParameter(int &member, int index);
    // A minimum above its maximum marks both boxes; Write All asks before sending it.
    void markReversedRanges();
    void shapeClicked(int output, int shape);

    AREA_PROJECT *m_project;
    QTabWidget *m_outputTabs;
    QComboBox *m_openDelay;
    QComboBox *m_closeDelay;
    QComboBox *m_hysteresis;
    QComboBox *m_detectionSize;
    QSpinBox *m_steerMin;
    QSpinBox *m_steerMax;
    QSpinBox *m_speedMin;
    QSpinBox *m_speedMax;
    QComboBox *m_optionMode;
    std::array<ShapeGroup, OutputCount> m_buttons;
};
