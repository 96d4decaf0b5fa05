#pragma once

// The Teaching tab of each output: captures a few revolutions of the live scan, turns them into
// a polygon that stays inside the measured contour minus the offset, previews it over the field
// view and, on "Apply", makes it the output's shape. The window wires applied() to the same
// refreshes and undo snapshot as an edit in the coordinate tables.

#include "geometry/teach_contour.h"
#include "model/records.h"

#include <QObject>
#include <QRectF>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QGraphicsPathItem;
class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsView;
class QTabWidget;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;

class TeachForm : public QObject
{
    Q_OBJECT

public:
    // The form's own widgets of one output tab; the form adds its capture and preview controls
    // to the tab's layout.
    struct Widgets
    {
        QTabWidget *pages; // "Coordinates" and "Teaching"
        QWidget *tab;
        QToolButton *select;
        QSpinBox *cornerX;
        QSpinBox *cornerY;
        QSpinBox *width;
        QSpinBox *height;
        QComboBox *method;
        QSpinBox *offset;
        QCheckBox *simplify;
        QPushButton *start;
    };

    // Nothing is owned but the preview and region items, which live in the view's scene.
    // outputs is the tab widget of the three outputs.
    TeachForm(AREA_PROJECT *project, SCAN_STORE *scans, const DEVICETYPE *type, QGraphicsView *view,
              QTabWidget *outputs, const std::array<Widgets, OutputCount> &widgets);
    ~TeachForm() override;

    // "Teach Current Output" (Ctrl+Shift+T): opens the current output's Teaching tab and starts
    // a capture there. Owned by the form; the window puts it in a menu.
    QAction *teachAction() const { return m_teachAction; }

    bool capturing() const { return m_captureOutput >= 0; }
    bool previewing() const { return !m_taught.isEmpty(); }

public slots:
    // A revolution arrived: teaching becomes possible, and a running capture takes it.
    void scanArrived();
    // The link is closing: no more live data, and a running capture ends without a result.
    void linkLost();
    // The device type changed: the default region is the whole field.
    void resetRegion();
    void applyPreview();
    void discardPreview();
    void cancelCapture();
    // Another case or output was chosen: a capture for the old one ends without a result.
    void checkCaptureTarget();
    void retranslate();
    // Shows the region of the output whose Teaching tab is open, if any.
    void showRegion();

signals:
    // The current case differs from its last undo snapshot (a read from the sensor takes none):
    // take one, so that undoing the taught area brings back exactly what was there.
    void snapshotDue();
    // The current case's output now holds the taught polygon.
    void applied();

protected:
    // While "Select" is down, a drag in the field view draws the region.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Extra
    {
        QSpinBox *revolutions;
        QSpinBox *tolerance;
        QProgressBar *progress;
        QPushButton *cancel;
        QPushButton *apply;
        QPushButton *discard;
        QLabel *status;
        QLabel *revolutionsLabel;
        QLabel *toleranceLabel;
        std::function<QString()> statusText; // makes the status text in the current language
    };

    void addControls(int output);
    void start(int output);
    void teachCurrentOutput();
    void finishCapture();
    void showIdle();
    QRectF region(int output) const;
    void setLiveData(bool live);
    void startSelecting(int output, bool on);
    void setRegion(int output, const QPointF &sceneA, const QPointF &sceneB);
    void endCapture();
    // Shows what text makes, now and after every language switch; an empty one clears it.
    void showStatus(int output, std::function<QString()> text);
    QWidget *window() const;
    // Why nothing could be taught, in the window's language.
    static QString failureText(const TeachResult &result, double offset);

    AREA_PROJECT *m_project;
    SCAN_STORE *m_scans;
    const DEVICETYPE *m_type;
    QGraphicsView *m_view;
    QTabWidget *m_outputs;
    std::array<Widgets, OutputCount> m_widgets;
    std::array<Extra, OutputCount> m_extra {};
    QGraphicsPathItem *m_preview = nullptr;
    QGraphicsRectItem *m_regionItem = nullptr;
    QAction *m_teachAction = nullptr;
    int m_selecting = -1;
    bool m_dragging = false;
    QPointF m_anchor;
    bool m_live = false;
    int m_captureOutput = -1;
    int m_captureCase = -1;
    TeachInput m_input;
    QList<QPoint> m_taught;
    int m_taughtCase = -1;
    int m_taughtOutput = -1;
};
