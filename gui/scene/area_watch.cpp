/*
 * Counts the scan points inside each output area of the current case and compares them with the
 * outputs the sensor reports. Revolutions and port reports arrive separately; each stores its
 * part, then runs judge(), which updates the mismatch state, and show(), which turns that state
 * into status bar text. No timer is involved: a disagreement that has lasted long enough appears
 * with the next revolution or port report. Closing the link discards the points and the port
 * state, so both must arrive anew before outputs are judged again.
 */
#include "scene/area_watch.h"

#include "geometry/scan_polygon.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QStatusBar>
#include <algorithm>

namespace {

// Both delays step by 20 ms per index.
constexpr int DelayStepMs = 20;

AreaWatch::Clock steadyClock()
{
    // Shared because std::function copies its callable: every copy then reads the same timer. Only
    // differences between readings are used, so the starting point is irrelevant.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    return [started] {
        return started->elapsed();
    };
}

} // namespace

AreaWatch::AreaWatch(AREA_PROJECT *project, SCAN_STORE *store, const DEVICETYPE *type,
                     QStatusBar *statusBar, LastVerification lastVerification, Clock clock)
    : m_project(project)
    , m_store(store)
    , m_type(type)
    , m_lastVerification(std::move(lastVerification))
    , m_clock(clock ? std::move(clock) : steadyClock())
    , m_counts(new QLabel)
    , m_disagreement(new QLabel)
{
    m_counts->setObjectName(QStringLiteral("AreaPointCounts"));
    m_disagreement->setObjectName(QStringLiteral("AreaDisagreement"));
    m_disagreement->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    // Adding the labels hands them to the status bar as their parent, which deletes them; this
    // class keeps plain pointers.
    statusBar->addPermanentWidget(m_disagreement);
    statusBar->addPermanentWidget(m_counts);
    m_counts->installEventFilter(this);
    m_counts->hide();
    m_disagreement->hide();
}

AreaWatch::~AreaWatch() = default;

QString AreaWatch::countsText() const
{
    // isHidden() reflects only an explicit hide(), so the text is also returned while the window
    // itself is not on screen.
    return m_counts->isHidden() ? QString() : m_counts->text();
}

QString AreaWatch::disagreementText() const
{
    return m_disagreement->isHidden() ? QString() : m_disagreement->text();
}

void AreaWatch::revolutionArrived()
{
    const int c = std::clamp(m_project->CurrentCase, 0, CaseCount - 1);
    const CaseArea &area = m_project->Cases.at(c);
    const double extent = deviceTypeInfo(m_type ? *m_type : LASER_05).fieldExtent;
    // Building regions is repeated only when the areas or the field extent differ from those last
    // built for, not on every revolution. The comparison is by value, so edits to the current case
    // and a switch to a different one are both noticed.
    if (!(area == m_regionsOf) || extent != m_regionsExtent) {
        m_regions = BuildCaseRegions(BuildCaseOutlines(area, extent, extent));
        m_regionsOf = area;
        m_regionsExtent = extent;
    }
    if (m_store->ConnectType == Link::Serial) {
        BuildRevolutionPolygon(m_store->Distance, m_store->Distance.size(), m_serialPoints);
        // The polygon starts with a point that is not a sample; dropping it makes index i sample i
        // again, as areaPoints() promises.
        m_serialPoints.removeFirst();
        LocateAreaPoints(m_regions, m_serialPoints, m_points);
    } else {
        // Bounded by both coordinate arrays, so the raw pointers are never read past their end: a
        // PointCount of 500 with 480 x and 490 y values gives 480.
        const int count = std::clamp(
            m_store->PointCount, 0, std::min(m_store->DistanceX.size(), m_store->DistanceY.size()));
        LocateAreaPoints(m_regions, m_store->DistanceX.constData(), m_store->DistanceY.constData(),
                         count, m_points);
    }
    // Remembers which case the counts belong to, since the current case may change before the next
    // port report.
    m_pointsCase = c;
    judge();
    show();
}

void AreaWatch::portsReported(uint Inport, uint Outport)
{
    // The input value is a signed byte widened: a negative one selects no case.
    const int input = int(Inport);
    // 0xFFFFFFFF turns into -1 and selects no case; values beyond the last case are taken as the
    // last one.
    m_inputCase = input < 0 ? -1 : std::min(input, CaseCount - 1);
    m_outputs = Outport;
    m_portsKnown = true;
    judge();
    show();
}

void AreaWatch::linkClosed()
{
    m_points = AreaPoints();
    m_pointsCase = -1;
    m_portsKnown = false;
    // m_since may keep old times: with every mismatch back at None, the next disagreement counts
    // as a change and sets its start anew.
    m_mismatch.fill(Mismatch::None);
    m_lasting.fill(false);
    show();
}

bool AreaWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_counts && event->type() == QEvent::LanguageChange)
        show();
    return QObject::eventFilter(watched, event);
}

void AreaWatch::judge()
{
    m_lasting.fill(false);
    const int shown = std::clamp(m_project->CurrentCase, 0, CaseCount - 1);
    const std::optional<Verification> verified
        = m_lastVerification ? m_lastVerification() : std::nullopt;
    // Points, inputs and the case on screen must all refer to the same case, and the verification
    // must still match its areas; otherwise a difference would say nothing about the sensor's
    // configuration.
    const bool comparable = m_portsKnown && m_pointsCase == shown && m_inputCase == shown
        && verified && caseStillMatches(*verified, shown, m_project->Cases.at(shown));
    if (!comparable) {
        // Forgetting the mismatches makes the waiting time start over once a comparison is
        // possible again.
        m_mismatch.fill(Mismatch::None);
        return;
    }
    const CaseArea &area = m_project->Cases.at(shown);
    const qint64 now = m_clock();
    for (int k = 0; k < OutputCount; ++k) {
        const bool inside = m_points.counts[k] > 0;
        const bool on = (m_outputs & (1u << k)) != 0;
        const Mismatch mismatch = inside == on ? Mismatch::None
            : inside                           ? Mismatch::PointsButOff
                                               : Mismatch::OnButNone;
        // The start time moves only when the kind of mismatch changes. Going straight from
        // PointsButOff to OnButNone therefore restarts the wait, while a steady mismatch keeps its
        // first time.
        if (mismatch != m_mismatch[k]) {
            m_mismatch[k] = mismatch;
            m_since[k] = now;
        }
        // An output that should switch on is given the on delay, one that should switch off the
        // off delay. With an index of 5 the limit is 5 * 20 + 1000 = 1100 ms, and the comparison
        // is strict, so 1101 ms is the first to be reported.
        const int delay = mismatch == Mismatch::PointsButOff ? area.OpenDelay : area.CloseDelay;
        m_lasting[k] = mismatch != Mismatch::None
            && now - m_since[k] > qint64(delay) * DelayStepMs + GraceMs;
    }
}

void AreaWatch::show()
{
    // Negative until the first revolution and again after the link closes; a port report alone
    // shows nothing.
    if (m_pointsCase < 0) {
        m_counts->hide();
        m_disagreement->hide();
        return;
    }
    m_counts->setText(tr("Points inside: Out 1 %1, Out 2 %2, Out 3 %3")
                          .arg(m_points.counts[0])
                          .arg(m_points.counts[1])
                          .arg(m_points.counts[2]));
    m_counts->show();
    QStringList said;
    for (int k = 0; k < OutputCount; ++k) {
        if (!m_lasting[k])
            continue;
        said << (m_mismatch[k] == Mismatch::PointsButOff
                     ? tr("Out %1 stays off with %2 points inside its area")
                           .arg(k + 1)
                           .arg(m_points.counts[k])
                     : tr("Out %1 stays on with no point inside its area").arg(k + 1));
    }
    if (said.isEmpty()) {
        m_disagreement->hide();
        return;
    }
    m_disagreement->setText(
        tr("The sensor disagrees with the areas shown: %1").arg(said.join(QStringLiteral("; "))));
    m_disagreement->show();
}
