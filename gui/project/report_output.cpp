/*
 * Gathers the program's state into one configuration report and puts it out as a PDF or on paper.
 * Both ways build the report only after their dialog was accepted, so it shows the state at that
 * moment. Sensor details and the verification are added only while the link is open.
 */
#include "project/report_output.h"

#include "connection/connection_manager.h"
#include "dialogs/user_prompts.h"
#include "panels/sensor_setting.h"
#include "project/project_files.h"
#include "protocol/serial_comm.h"
#include "report/config_report.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

ReportOutput::ReportOutput(QWidget *window, const AREA_PROJECT *project,
                           const SENSOR_SETTING *settings, const ProjectFiles *files,
                           SERIAL_COMM *engine, const ConnectionManager *connection,
                           std::function<std::optional<Verification>()> lastVerification)
    : m_window(window)
    , m_project(project)
    , m_settings(settings)
    , m_files(files)
    , m_engine(engine)
    , m_connection(connection)
    , m_lastVerification(std::move(lastVerification))
{
    // Dropping the details when a link ends keeps a later report from naming the sensor of an
    // earlier link.
    QObject::connect(connection, &ConnectionManager::linkClosing, window,
                     [engine] { engine->forgetProductInfo(); });
}

ConfigReport ReportOutput::report(int deviceType, int language) const
{
    ConfigReportInput input;
    input.projectFileName = m_files->fileName();
    input.unsavedChanges = m_project->Modified;
    input.deviceType = deviceType;
    input.settings = m_settings->settingsValues();
    input.cases = m_project->Cases;
    input.createdAt = QDateTime::currentDateTime();
    input.language = windowLanguage(language);
    if (m_connection->linkOpen()) {
        input.product = m_engine->productInfo();
        const std::optional<Verification> last = m_lastVerification();
        // Only the verification of the sensor whose information the report names.
        const bool sameSensor = last && last->sensorAddress == m_connection->sensorName()
            && (!last->sensorSerial || !input.product
                || last->sensorSerial == input.product->serial);
        // The address must match, but serials are compared only when both are known. The same
        // address with two different serials leaves the verification out; with either serial
        // missing, the address alone decides.
        if (sameSensor)
            input.verification
                = VerificationSummary {last->time, verificationSummary(*last), last->differences,
                                       verificationSensorText(*last), verificationByCase(*last)};
    }
    return ConfigReport(input);
}

void ReportOutput::exportPdf(int deviceType, int language)
{
    const QFileInfo project(m_files->fileName());
    // Suggests the project's own folder and name: completeBaseName cuts only the last suffix, so
    // "site.v2.x" becomes "site.v2.pdf". A project without a file gets no suggestion.
    const QString suggested = project.fileName().isEmpty()
        ? QString()
        : project.dir().filePath(project.completeBaseName() + QStringLiteral(".pdf"));
    const QString name
        = askSaveFileName(m_window, tr("Export Report"), suggested, tr("PDF documents (*.pdf)"),
                          withExtension({QStringLiteral("pdf")}));
    if (name.isEmpty())
        return;
    const QString failure = report(deviceType, language).writePdf(name);
    if (!failure.isEmpty())
        showCritical(m_window, tr("Error"),
                     tr("The report could not be written to\n%1\n\n%2")
                         .arg(QDir::toNativeSeparators(name), failure));
}

void ReportOutput::print(int deviceType, int language)
{
    QPrinter printer(QPrinter::HighResolution);
    // Page size and margins are set before the dialog opens, so they are starting values and a
    // paper size chosen there replaces A4.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(ConfigReport::pageMarginsMm(), QPageLayout::Millimeter);
    QPrintDialog dialog(&printer, m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A result of 0 is taken as the printer not having started.
    if (report(deviceType, language).paint(printer) == 0)
        showCritical(m_window, tr("Error"), tr("The printer could not be started."));
}
