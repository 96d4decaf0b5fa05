#pragma once

// The whole program window against the simulated sensor in the same process. The program
// always reaches the sensor on port 8080, so every test gives its simulator its own loopback
// address; discovery answers come from the test's own discovery target.

#include "mainwindow.h"
#include "protocol/discovery.h"
#include "sensor_simulator.h"
#include "support/recording_prompts.h"
#include "support/widget_lookup.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QStatusBar>
#include <QtMath>
#include <QtTest>
#include <cmath>
#include <memory>

namespace rig {

constexpr quint16 SensorPort = 8080;
// Read all takes about 66 scheduler ticks; leave room for a slow machine.
constexpr int ReadAllTimeoutMs = 8000;

struct SimOptions
{
    int etherMode = 0;
    bool pty = false;
    bool ssdp = false;
    int openDelay = 7; // of case 63, the last area read all fetches
    fmsim::FaultSwitches faults;
    QString scene; // a scene by name; empty: the moving room without noise
};

// A sensor that also answers searches and announces the given Ethernet mode.
inline SimOptions searchable(int etherMode)
{
    SimOptions options;
    options.etherMode = etherMode;
    options.ssdp = true;
    return options;
}

// A sensor that also serves its serial line on a pseudo-terminal.
inline SimOptions withSerialLine()
{
    SimOptions options;
    options.pty = true;
    return options;
}

// A started simulator on host:8080 with a recognisable state: case 63 has the on delay of the
// options and steering minimum -33, and the RS485 address is 42.
inline std::unique_ptr<fmsim::SensorSimulator> startSensor(const char *host,
                                                           const SimOptions &options = {})
{
    fmsim::SimulatorConfig config;
    config.host = QHostAddress(QString::fromLatin1(host));
    config.port = SensorPort;
    config.pty = options.pty;
    config.ssdp = options.ssdp;
    if (options.ssdp) {
        const DiscoveryTarget target = discoveryTargets().constFirst();
        config.ssdpHost = target.address;
        config.ssdpPort = target.port;
    }
    config.device.etherMode = options.etherMode;
    config.device.scene.jitter = false;
    if (!options.scene.isEmpty() && !fmsim::sceneLayoutNamed(options.scene, config.device.scene))
        qFatal("no scene named %s", qPrintable(options.scene));
    config.faults = options.faults;
    auto sim = std::make_unique<fmsim::SensorSimulator>(config);
    QString error;
    if (!sim->start(&error))
        qFatal("simulated sensor on %s: %s", host, qPrintable(error));
    fmsim::SensorState state = sim->device()->state();
    state.cases[63].openDelay = options.openDelay;
    state.cases[63].steerMin = -33;
    state.params[fmsim::PRS485IDAddress] = 42;
    sim->device()->setState(state);
    return sim;
}

// Every case filled, every shape on every output it may take, as a sensor stores what this
// program sent: polygon and rectangle corners in ascending directions, arcs of whole degrees
// (some outside the view's field), dependent values in all three words, every case-channel
// value; the address 10.1.2.7, which the window's boxes cannot show.
inline fmsim::SensorState denseSensorState(fmsim::SensorState state)
{
    for (int c = 0; c < fmsim::SimCaseCount; ++c) {
        fmsim::SimCase &area = state.cases[c];
        area.openDelay = c % 26;
        area.closeDelay = (c * 7) % 26;
        area.hysteresis = c % 11;
        area.detectionSize = c % 10;
        for (int k = 0; k < fmsim::SimOutputCount; ++k) {
            fmsim::SimOutput &out = area.outputs[k];
            out = fmsim::SimOutput();
            out.shape = (c + k) % (k == 0 ? 3 : 6);
            if (out.shape == 1) {
                out.pointCount = 2;
                out.arcMin = -90 + (c * 5) % 120;
                out.arcMax = out.arcMin + 1 + (c * 11) % 140;
                out.arcRadius = 100 + 997 * c;
            } else if (out.shape >= 3) {
                out.pointCount = 1;
                out.straight = out.fan = out.ratio = 500 + 131 * c + k;
            } else {
                const int n = 1 + (c * 3 + k) % 40;
                for (int i = 0; i < n; ++i) {
                    const double a = qDegreesToRadians(-44.0 + 268.0 * i / n);
                    const double r = 800 + 53 * ((c + i) % 90);
                    out.table.append(QPoint(qRound(r * std::cos(a)), qRound(r * std::sin(a))));
                }
                out.pointCount = n;
            }
        }
        area.steerMin = -180 + c;
        area.steerMax = area.steerMin + c;
        area.speedMin = -c * 4;
        area.speedMax = c * 4;
        area.optionMode = c % 5;
    }
    state.params[fmsim::PSensorIPAddressHigh] = 0x0A01;
    state.params[fmsim::PSensorIPAddressLow] = 0x0207;
    return state;
}

// Globals the window shares with every other window of the test program.
inline void resetRecords()
{
    ScanStore.ConnectType = 0;
    ScanStore.EthernetMode = 0;
    AreaProject.Cases[63] = CaseArea();
    AreaProject.SimInputEnable = false;
    AreaProject.SimInputBits = 0;
}

struct Window
{
    RecordingPrompts prompts;
    MainWindow window;

    Window() { window.show(); }

    template<typename T> T *child(const char *name) { return ::child<T>(&window, name); }
    QAction *action(const char *name) { return child<QAction>(name); }
    QString status() { return window.statusBar()->currentMessage(); }

    template<typename T> T *dialog(const char *name) { return topLevel<T>(name); }

    bool invoke(const char *slot, const QString &argument)
    {
        return QMetaObject::invokeMethod(&window, slot, Q_ARG(QString, argument));
    }

    int count(RecordingPrompts::Icon icon) const
    {
        int n = 0;
        for (const RecordingPrompts::Message &m : prompts.messages)
            n += m.icon == icon ? 1 : 0;
        return n;
    }

    // Read all ends with the parameter reply, which confirms with one box carrying the
    // application's icon.
    bool waitForReadAll(int confirmations = 1)
    {
        return QTest::qWaitFor(
            [&] { return count(RecordingPrompts::Icon::About) >= confirmations; },
            ReadAllTimeoutMs);
    }
};

} // namespace rig
