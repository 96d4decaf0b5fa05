#pragma once

#include "geometry/area_points.h"
#include "model/records.h"
#include "protocol/verification.h"

#include <QObject>
#include <QPolygonF>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QStatusBar;

// What the areas of the case shown see of the live scan. After every revolution of distances
// it finds the samples inside Out 1, Out 2 and Out 3 (the distance cloud draws them in their
// output's colour) and shows how many each holds in the status bar. When the case shown is the
// one the sensor's inputs select and the last verification found that case equal to the
// sensor (and it was not edited since), an output the sensor reports off while points lie inside,
// or on while none does, for longer than the case's on or off delay plus a second is said there
// too: the sensor works from another configuration than the one on the screen.
//
// The project, the store and the status bar are not owned and outlive the watch.
class AreaWatch : public QObject
{
    Q_OBJECT

public:
    // Milliseconds of a steady clock.
    using Clock = std::function<qint64()>;
    using LastVerification = std::function<std::optional<Verification>()>;

    // A disagreement lasting longer than an output's delay plus this is reported.
    static constexpr int GraceMs = 1000;

    AreaWatch(AREA_PROJECT *project, SCAN_STORE *store, const DEVICETYPE *type,
              QStatusBar *statusBar, LastVerification lastVerification, Clock clock = {});
    ~AreaWatch() override;

    // Where the samples of the last revolution lie; index i is sample i of the store (the
    // serial scan's sample i, the Ethernet cloud's point i). Empty while no revolution
    // counts.
    const AreaPoints &areaPoints() const { return m_points; }
    // The status bar's read-outs, empty while hidden.
    QString countsText() const;
    QString disagreementText() const;

public slots:
    // Wired to the engine's ReceiveScanfData.
    void revolutionArrived();
    // Wired to the engine's IOPortSignals.
    void portsReported(uint Inport, uint Outport);
    // The link is closing: nothing counts until the next revolution.
    void linkClosed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // 0 agree, otherwise which way the output and the points disagree.
    enum class Mismatch { None, PointsButOff, OnButNone };

    void judge();
    void show();

    AREA_PROJECT *m_project;
    SCAN_STORE *m_store;
    const DEVICETYPE *m_type;
    LastVerification m_lastVerification;
    Clock m_clock;
    QLabel *m_counts;
    QLabel *m_disagreement;

    CaseArea m_regionsOf;
    double m_regionsExtent = -1;
    CaseRegions m_regions;
    QPolygonF m_serialPoints;
    AreaPoints m_points;
    int m_pointsCase = -1;

    bool m_portsKnown = false;
    int m_inputCase = -1;
    uint m_outputs = 0;
    std::array<Mismatch, OutputCount> m_mismatch {};
    std::array<qint64, OutputCount> m_since {};
    std::array<bool, OutputCount> m_lasting {};
};
