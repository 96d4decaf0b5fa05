#pragma once

#include "model/records.h"
#include "protocol/verification.h"

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <optional>

class ConnectionManager;
class ConfigReport;
class ProjectFiles;
class SENSOR_SETTING;
class SERIAL_COMM;
class QWidget;

// "Export Report…" and "Print…" of the window: gathers the project, its settings, the file it
// was last saved as and, while a sensor is connected, that sensor's product information into
// one configuration report, with the last verification of that sensor, then writes it as a PDF
// or sends it to a printer.
class ReportOutput
{
    Q_DECLARE_TR_FUNCTIONS(ReportOutput)

public:
    // None of these is owned; all outlive this object. window: parent of the prompts, and the
    // context of the one connection made here (the link's end forgets the sensor's details).
    ReportOutput(QWidget *window, const AREA_PROJECT *project, const SENSOR_SETTING *settings,
                 const ProjectFiles *files, SERIAL_COMM *engine,
                 const ConnectionManager *connection,
                 std::function<std::optional<Verification>()> lastVerification);

    // language: the window's value (1 English, otherwise Chinese).
    void exportPdf(int deviceType, int language);
    void print(int deviceType, int language);

private:
    ConfigReport report(int deviceType, int language) const;

    QWidget *m_window;
    const AREA_PROJECT *m_project;
    const SENSOR_SETTING *m_settings;
    const ProjectFiles *m_files;
    SERIAL_COMM *m_engine;
    const ConnectionManager *m_connection;
    std::function<std::optional<Verification>()> m_lastVerification;
};
